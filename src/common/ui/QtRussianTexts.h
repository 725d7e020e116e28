#pragma once

class QApplication;

// Qt's own texts (the file dialogs' "Look in" and "File name", the standard buttons, Qt's questions) in
// Russian, like the rest of the program, whatever the locale it was started in. Returns false when the
// translation file is not installed; the texts then stay English.
bool LoadQtRussianTexts(QApplication& app);
