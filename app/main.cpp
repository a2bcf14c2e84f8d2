// Zelk 3. The engine objects are made before the application object and end
// after it (CZelkGlobalObjects); the statics of the headless library outlive
// both.
#include "app/CZelk3App.h"
#include "app/CZelkGlobalObjects.h"

int main(int argc, char** argv)
{
    CZelkGlobalObjects globals;
    wxApp::SetInstance(new CZelk3App);
    const int code = wxEntry(argc, argv);
    return code == -1 ? CZelk3App::StartupFailureCode() : code;
}
