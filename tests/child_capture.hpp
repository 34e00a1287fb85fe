#pragma once
// Runs a piece of the program in a forked child and captures its standard
// output, standard error and exit status, for code that may end the run.
#include <functional>

#include "tesk_run.hpp"

namespace tesk_test {

// The child runs `body` and exits with status 0 when it returns.
run_result run_in_child(const std::function<void()>& body);

}  // namespace tesk_test
