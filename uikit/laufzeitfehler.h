// Run-time errors of the window framework: programming and installation faults
// (a missing bitmap resource, an index beyond a table). They stop the program
// after telling the user, as the original's numbered run-time errors did.
#pragma once

#include <QString>

// Shows "Laufzeitfehler <code>" with the reason and ends the program (exit code 1).
[[noreturn]] void Laufzeitfehler(int code, const QString &grund);
