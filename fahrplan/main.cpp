/*
 * Passes the command line to FahrplanMain and returns its exit code.
 */
#include "fahrplanapp.h"

int main(int argc, char **argv) { return FahrplanMain(argc, argv); }
