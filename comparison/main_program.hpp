#pragma once

namespace tesk {

// The whole run, from the command line to the exit status.
int main_program(int argc, char** argv);

}  // namespace tesk
