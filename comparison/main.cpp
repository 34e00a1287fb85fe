#include "comparison/main_program.hpp"

int main(int argc, char** argv) { return tesk::main_program(argc, argv); }
