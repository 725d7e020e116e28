#pragma once

class QApplication;

// Makes the keyboard act on buttons the same way in every dialog of the program: Enter on a focused push
// button presses that button (not the dialog's default one), and the button that has the keyboard focus
// is drawn with a clear focus frame, so a Tab user can see which one Enter will press.
void InstallButtonKeyboard(QApplication& app);
