// The start and end of the station database browser.
#pragma once

// The whole program run: resources, the library's imports, the main window,
// the command line, the message loop. Answers the exit code.
int GondrelMain(int argc, char **argv);
// Makes the program's resources (icons) known; call once at start.
void GondrelRessourcenLaden();
