/*
 * Program entry: hands the arguments to main_program and returns its status.
 */
#include "comparison/main_program.hpp"
#include "shared/sanitizer_defaults.hpp"

int main(int argc, char** argv) { return tesk::main_program(argc, argv); }
