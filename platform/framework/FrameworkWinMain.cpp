// The program's entry point, as the frame work provides it: an executable linked with -municode
// (and -mwindows) gets this wWinMain from the library and runs the application object's
// initialisation, loop and exit through AfxWinMain. Executables with a main of their own (the
// test programs) never pull this file in.
#include "CWinApp.h"

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
