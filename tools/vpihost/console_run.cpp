/*
 * Runs one start of the console. It prints help or version, opens the script, finds the library
 * paths, enters --dir if given, loads the libraries and starts the Console. Then it either reads
 * lines from a terminal or runs them as a batch from the script or the input. A batch echoes each
 * command after the prompt, tags failures with their file and line, and ends with a tally. With
 * stay, input continues after the script. The exit code reports failed checks or unusable lines.
 */
#include "vpihost/console_run.h"

#include <filesystem>
#include <fstream>

#include "generated/vpi_version.h"
#include "vpihost/console.h"
#include "vpihost/console_platform.h"
#include "vpihost/library_paths.h"

namespace vpihost {
namespace {

namespace fs = std::filesystem;

// Counts executed lines, without blank or comment lines, and those that ended in kInputError.
struct BatchTally {
  int lines = 0;
  int inputErrors = 0;
};

void RunBatch(Console* console, std::istream& in, const std::string& name, bool quiet,
              std::ostream& out, BatchTally* tally) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Strips a carriage return, which binary mode keeps, so the echo and the command don't carry
    // it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const CommandLine split = SplitCommandLine(line);
    // Blank and comment lines are echoed unless quiet, but neither executed nor counted.
    if (split.empty) {
      if (!quiet) out << "\n";
      continue;
    }
    if (split.comment) {
      if (!quiet) out << line << "\n";
      continue;
    }
    ++tally->lines;
    out << console->Prompt() << line << "\n";
    const LineOutcome outcome = console->Execute(line);
    if (outcome == LineOutcome::kInputError) ++tally->inputErrors;
    if (outcome == LineOutcome::kInputError || outcome == LineOutcome::kCheckFailed) {
      out << "  at " << name << " line " << number << "\n";
    }
    // Quit ends this batch only; RunConsole still prints the tally.
    if (outcome == LineOutcome::kQuit) break;
    // A program feeding the console line by line sees each answer at once.
    out.flush();
  }
}

void RunInteractive(Console* console, std::ostream& out) {
  out << "Type \"help\" for the commands, \"quit\" to leave.\n";
  std::string line;
  while (ReadEditedLine(console->Prompt(), &line)) {
    // Only lines holding more than blanks and tabs go to the history.
    if (line.find_first_not_of(" \t") != std::string::npos) RememberLine(line);
    if (console->Execute(line) == LineOutcome::kQuit) return;
    out.flush();
  }
  out << "\n";
}

bool EnterDirectory(const std::string& directory, std::ostream& err) {
  std::error_code failure;
  // A creation error is overwritten by the current_path result, so only failing to enter the
  // directory stops the run.
  fs::create_directories(directory, failure);
  fs::current_path(directory, failure);
  if (failure) {
    err << "vpihost: cannot work in " << directory << ": " << failure.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunConsole(const RunOptions& options, std::istream& input, bool inputIsTerminal,
               std::ostream& out, std::ostream& err) {
  if (options.help) {
    out << UsageText();
    return kExitOk;
  }
  if (options.version) {
    out << "vpihost " << VPI_VERSION_TEXT << "\n";
    return kExitOk;
  }
  // "-" means the script is the input stream.
  const bool fromScript = !options.script.empty() && options.script != "-";
  std::ifstream script;
  if (fromScript) {
    script.open(options.script, std::ios::binary);  // before --dir moves us
    if (!script) {
      err << "vpihost: cannot read script " << options.script << "\n";
      return kExitCannotStart;
    }
  }
  // Before --dir moves us, so a relative --driver names the caller's file.
  const LibraryPaths paths = FindLibraryPaths(ExecutableDirectory(), options.driverPath);
  if (!options.directory.empty() && !EnterDirectory(options.directory, err))
    return kExitCannotStart;

  HostLibraries libraries;
  std::string error;
  std::vector<std::string> warnings;
  const bool loaded = LoadHostLibraries(paths, &libraries, &error, &warnings);
  for (const std::string& warning : warnings) err << "vpihost: warning: " << warning << "\n";
  if (!loaded) {
    err << "vpihost: " << error << "\n";
    return kExitCannotStart;
  }
  // Interactive only when no script was named at all and input is a terminal; "-" runs as a batch
  // even at a terminal.
  const bool interactive = !fromScript && options.script.empty() && inputIsTerminal;
  Console console(libraries, out, ConsoleSettings{options.ascii, interactive});
  if (!console.Start(&error)) {
    err << "vpihost: " << error << "\n";
    return kExitCannotStart;
  }
  if (interactive) {
    out << "vpihost: driver " << paths.driver << " (station block " << console.blockSize()
        << " bytes)\n";
    RunInteractive(&console, out);
    // An interactive session exits OK whatever its checks did.
    return kExitOk;
  }
  BatchTally tally;
  const std::string name = fromScript ? options.script : std::string("input");
  RunBatch(&console, fromScript ? static_cast<std::istream&>(script) : input, name, options.quiet,
           out, &tally);
  // Printed before any stay phase, so lines run after the script are not in this summary.
  out << "== " << name << ": " << tally.lines << " commands, " << console.checksRun() << " checks, "
      << console.checksFailed() << " failed, " << tally.inputErrors << " unusable lines\n";
  if (options.stay && fromScript) {
    if (inputIsTerminal) {
      RunInteractive(&console, out);
    } else {
      // The same tally goes on, so unusable lines from the input also fail the exit code.
      RunBatch(&console, input, "input", options.quiet, out, &tally);
    }
  }
  const bool clean = console.checksFailed() == 0 && tally.inputErrors == 0;
  return clean ? kExitOk : kExitChecksFailed;
}

}  // namespace vpihost
