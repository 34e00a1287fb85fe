/*
 * Prints the usage text, one write per line or line pair, through the Fortran-style fixed and
 * free-form writers of text_layout. Each option is written with the format "(A,/,A)", which puts
 * the option's syntax on one line and its indented description on the next. A section title
 * written with "(/,A)" gets a line break ahead of it.
 */
#include "comparison/help_text.hpp"

#include "shared/text_layout.hpp"

namespace tesk {

void printhelp() {
  write_free();
  write_fixed("(A)", {"Usage: tesk <options> pdbfile1 pdbfile2 "});
  write_free();
  write_fixed("(A)", {"Options:"});
  write_fixed("(A)", {"Input options"});
  write_fixed("(A,/,A)", {" -fa <num>", "    Global structure alignment: 1 - enable (default), 0 - disable."});
  write_fixed("(A,/,A)", {" -lt <file>", "    Provide a list of templates to compare in a file."});
  write_fixed("(A,/,A)", {" -lq <file>", "    Provide a list of queries (targets) to compare in a file."});
  write_fixed("(A,/,A)", {" -pt <str1,str2,...>", "    Names of pockets in the first (template) structure for comparison."});
  write_fixed("(A,/,A)", {" -pq <str1,str2,...>", "    Names of pockets in the second (query) structure for comparison."});
  write_fixed("(A,/,A)", {" -block <file>", "    Load a block of concatenated pdb files."});
  write_fixed("(A,/,A)", {" -pvol <num>", "    Minimal pocket volume in grid points. Default 100"});
  write_fixed("(A,/,A)", {" -plen <num>", "    Minimal number of pocket residues. Default 10"});
  // The leading "/" in this format starts a new line before the title, which sets each section
  // apart from the option above it.
  write_fixed("(/,A)", {"Alignment options"});
  write_fixed("(A,/,A)", {" -sod", "    Restrict to sequence-order-dependent alignment. Default no restriction."});
  write_fixed("(A,/,A)", {" -v", "    Alignment printout: 0 - none, 1 - concise, 2 - detailed (default)."});
  write_fixed("(/,A)", {"Scoring options"});
  write_fixed("(A,/,A)", {" -m <str>", "    Similarity scoring metric:  tm (TM-score), ps (PS-score, default)."});
  write_fixed("(A,/,A)", {" -L <num>", "    Normalize the score with a fixed length specified by num."});
  write_fixed("(A,/,A)", {" -a", "    Normalize the score by the average size of two structures."});
  write_fixed("(A,/,A)", {" -b", "    Normalize the score by the minimum size of two structures."});
  write_fixed("(A,/,A)", {" -c", "    Normalize the score by the maximum size of two structures."});
  // An empty free-form write closes the help text.
  write_free();
}

}  // namespace tesk
