/*
 * Builds library paths and finds a library by checking folders in order: the given folder first,
 * then each entry of a separator-split search list, returning the first path that names a regular
 * file.
 */
#include "vpicheck/library_search.h"

#include <filesystem>
#include <system_error>

namespace vpicheck {
namespace {

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFile(const std::string& path) {
  std::error_code failure;
  return std::filesystem::is_regular_file(path, failure);
}

}  // namespace

std::string PathIn(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

std::string FindLibrary(const std::string& folder, const std::string& searchList, char separator,
                        const std::string& name) {
  std::string first = PathIn(folder, name);
  if (IsFile(first)) return first;
  size_t start = 0;
  // Using <= also visits the text after the last separator: "a;;b" tries a, skips the empty entry,
  // then tries b.
  while (start <= searchList.size()) {
    size_t end = searchList.find(separator, start);
    if (end == std::string::npos) end = searchList.size();
    const std::string entry = searchList.substr(start, end - start);
    if (!entry.empty() && IsFile(PathIn(entry, name))) return PathIn(entry, name);
    start = end + 1;
  }
  return std::string();
}

}  // namespace vpicheck
