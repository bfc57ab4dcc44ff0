/*
 * Splits one console line into a lowercase verb, its argument words with their offsets in the
 * trimmed body, and an optional trailing "=> WORD" expectation. SplitCommandLine trims the line,
 * marks blank lines and lines starting with '#', and takes the expectation off before splitting,
 * so its word never becomes an argument. TextFrom later uses the saved offsets to return the raw
 * rest of the body from a given argument on, inner blanks included.
 */
#include "vpihost/command_line.h"

#include <cctype>

namespace vpihost {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops blanks at both ends, e.g. " ab \r\n" becomes "ab"; an all-blank text becomes empty.
std::string Trim(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Splits a trailing " => WORD" off `body`. Only a "=>" that stands alone
// (blank or line start before it) and is followed by exactly one word counts.
void TakeExpectation(CommandLine* line) {
  // The last arrow is taken, so in "write A x => VPI_OK" the expectation is VPI_OK.
  const size_t arrow = line->body.rfind("=>");
  if (arrow == std::string::npos) return;
  // An arrow glued to a word, as in "a=>b", is part of a value.
  if (arrow > 0 && !IsBlank(line->body[arrow - 1])) return;
  const std::string tail = Trim(line->body.substr(arrow + 2));
  for (char c : tail) {
    // "write A x => y z" keeps the whole line as the body, since two words follow the arrow.
    if (IsBlank(c)) return;  // more than one word: part of a value
  }
  line->expects = true;
  line->expectation = tail;
  // A bare trailing "=>" still counts as an expectation but leaves an error for the caller.
  if (tail.empty()) line->error = "\"=>\" needs a result, e.g. => VPI_OK";
  line->body = Trim(line->body.substr(0, arrow));
}

void SplitWords(CommandLine* line) {
  const std::string& body = line->body;
  size_t at = 0;
  bool first = true;
  while (at < body.size()) {
    while (at < body.size() && IsBlank(body[at])) ++at;
    if (at >= body.size()) break;
    const size_t start = at;
    while (at < body.size() && !IsBlank(body[at])) ++at;
    const std::string word = body.substr(start, at - start);
    if (first) {
      for (char c : word) {
        // Only the verb is lowercased, so "READ" finds "read" while arguments keep their case.
        line->verb += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      first = false;
    } else {
      line->args.push_back(word);
      // Offsets index the body after the expectation was cut off, which is the body TextFrom
      // reads.
      line->argOffsets.push_back(start);
    }
  }
}

}  // namespace

std::string CommandLine::TextFrom(size_t index) const {
  if (index >= argOffsets.size()) return std::string();
  // From the argument to the end of the body; for `write A "x y"` and index 1 this gives `"x y"`,
  // then `x y` once both quotes are stripped.
  std::string text = body.substr(argOffsets[index]);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

CommandLine SplitCommandLine(const std::string& raw) {
  CommandLine line;
  line.body = Trim(raw);
  if (line.body.empty()) return line;
  line.empty = false;
  if (line.body[0] == '#') {
    line.comment = true;
    return line;
  }
  TakeExpectation(&line);
  SplitWords(&line);
  // A line such as "=> VPI_OK" alone leaves no verb.
  if (line.verb.empty() && line.error.empty()) line.error = "an expectation needs a command";
  return line;
}

}  // namespace vpihost
