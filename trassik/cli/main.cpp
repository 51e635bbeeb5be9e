/*
 * Hands the command line to Ausfuehren and exits with its code.
 */
#include "cli.h"

int main(int argc, char **argv) { return trassikcli::Ausfuehren(argc, argv); }
