#include "comparison/main_program.hpp"

#include <string_view>

#include "comparison/help_text.hpp"
#include "shared/float_mode.hpp"
#include "shared/run_failure.hpp"

namespace tesk {

int main_program(int argc, char** argv) {
  set_flush_to_zero();
  install_signal_handlers();
  const std::string_view first = argc > 1 ? std::string_view(argv[1]) : std::string_view();
  if (argc <= 1 || first == "-h" || first == "?") {
    printhelp();
    end_run(0);
  }
  printhelp();
  end_run(exit_usage);
}

}  // namespace tesk
