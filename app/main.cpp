// Zelk 3. The engine's long-lived objects (the settings stores, the status
// words, the tables) are statics of the headless library: they exist before
// the application object is made here and go after it, so everything the
// application drives outlives it.
#include "app/CZelk3App.h"

int main(int argc, char** argv)
{
    wxApp::SetInstance(new CZelk3App);
    const int code = wxEntry(argc, argv);
    return code == -1 ? CZelk3App::StartupFailureCode() : code;
}
