// The start and end of the editor.
#pragma once

#include <QStringList>

#include <functional>

class TEinstellungen;
class TFenster;

// The whole program run: modules, plan document, frame, command line, message
// loop, end. Answers the exit code. nachStart (tests driving a whole program)
// runs once the loop runs, after the start's own posted work.
int FahrplanMain(int argc, char **argv, const std::function<void(TFenster &)> &nachStart = {});
// The same inside a running QApplication, with the command line's arguments
// (without the program name).
int FahrplanLaufen(const QStringList &argumente, const std::function<void(TFenster &)> &nachStart = {});

// Parses the editor's command line (without the program name): stores a /D
// database in the settings (when given) and answers the plan file to load
// (empty: none); false after the error dialog.
bool FahrplanKommandozeile(const QStringList &argumente, QString &planDatei, TEinstellungen *einstellungen);
