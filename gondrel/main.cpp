/*
 * Hands the command line to GondrelMain and returns its exit code.
 */
#include "gondrelapp.h"

int main(int argc, char **argv) { return GondrelMain(argc, argv); }
