// The start and end of the editor.
#pragma once

#include <QStringList>

// The whole program run: modules, plan document, frame, command line, message
// loop, end. Answers the exit code.
int FahrplanMain(int argc, char **argv);
// The same inside a running QApplication, with the command line's arguments
// (without the program name).
int FahrplanLaufen(const QStringList &argumente);

// Parses the editor's command line (without the program name): stores a /D
// database in the settings and answers the plan file to load (empty: none);
// false after the error dialog.
bool FahrplanKommandozeile(const QStringList &argumente, QString &planDatei);
