#pragma once

// Makes the program an X11 client whenever an X display answers, Xwayland on a Wayland desktop
// included, unless the user named a Qt platform in QT_QPA_PLATFORM. Only an X11 client reads the
// keyboard with the server's event times whichever X11 window has the focus and finds the other
// programs' windows; a native Wayland client sees its own keys only. Call it before the application
// object exists: Qt picks its platform then.
void PreferX11Platform();
