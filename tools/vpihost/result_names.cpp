/*
 * Turns result codes and data type codes into names for display and back, and parses bounded
 * integers for the console's commands. Names match in any letter case, and a code not in its table
 * is printed, or parsed, as a plain number.
 */
#include "vpihost/result_names.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "core/vpi_records.h"

namespace vpihost {
namespace {

struct Named {
  int32_t code;
  const char* name;
};

const Named kResults[] = {
    {VPI_OK, "VPI_OK"},
    {VPI_INVALID, "VPI_INVALID"},
    {VPI_FAILED, "VPI_FAILED"},
    {VPI_CANCELLED, "VPI_CANCELLED"},
};

const Named kTypes[] = {
    {VPI_TYPE_INT16, "INT16"},
    {VPI_TYPE_INT32, "INT32"},
    {VPI_TYPE_FLAG, "FLAG"},
    {VPI_TYPE_TEXT, "TEXT"},
};

std::string Upper(const std::string& text) {
  std::string upper = text;
  // Cast to unsigned char first, since std::toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The code of the name `upper` in `table`, else `text` as a whole number.
template <size_t N>
bool ParseNamedCode(const Named (&table)[N], const std::string& upper, const std::string& text,
                    int32_t* code) {
  for (const Named& entry : table) {
    if (upper == entry.name) {
      *code = entry.code;
      return true;
    }
  }
  // The fallback reads the text as typed, not its upper-cased form.
  long long number = 0;
  if (!ParseInteger(text, INT32_MIN, INT32_MAX, &number)) return false;
  *code = static_cast<int32_t>(number);
  return true;
}

}  // namespace

std::string ResultName(int32_t code) {
  for (const Named& r : kResults) {
    if (r.code == code) return r.name;
  }
  return std::to_string(code);
}

bool ParseResultCode(const std::string& text, int32_t* code) {
  return ParseNamedCode(kResults, Upper(text), text, code);
}

std::string TypeName(int32_t type) {
  for (const Named& t : kTypes) {
    if (t.code == type) return t.name;
  }
  return std::to_string(type);
}

bool ParseTypeCode(const std::string& text, int32_t* type) {
  std::string upper = Upper(text);
  // "vpi_type_text" becomes "TEXT"; 9 is the length of the prefix. The prefix only helps names:
  // "VPI_TYPE_5" still fails as a number.
  if (upper.rfind("VPI_TYPE_", 0) == 0) upper = upper.substr(9);
  return ParseNamedCode(kTypes, upper, text, type);
}

bool ParseInteger(const std::string& text, long long low, long long high, long long* value) {
  // strtoll would skip leading blanks, so they are refused here instead.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  // "0x" alone is not taken as hex: base 10 reads "0" and stops at "x", so it is refused. "-0x1F"
  // fails the same way.
  const bool hex =
      text.size() > 2 && (text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0);
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
  // errno catches values beyond the range of long long, and the end check refuses trailing text
  // such as "12a".
  if (errno != 0 || end == text.c_str() || *end != '\0') return false;
  if (parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

}  // namespace vpihost
