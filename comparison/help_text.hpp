#pragma once

namespace tesk {

// Prints the usage line and the summary of the options on standard output.
void printhelp();

}  // namespace tesk
