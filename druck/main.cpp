/*
 * Hands the command line to DruckMain and returns its exit code.
 */
#include "druckprogramm.h"

int main(int argc, char **argv) { return DruckMain(argc, argv); }
