// A host's folder for one test: made empty in the temporary folder, removed
// at the end; files written into it or copied from the build's bin folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpicheck_test {

class SiteFolder {
 public:
  SiteFolder();
  ~SiteFolder();
  SiteFolder(const SiteFolder&) = delete;
  SiteFolder& operator=(const SiteFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const;
  // A subfolder, made when missing.
  std::string Folder(const std::string& name) const;
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  void WriteText(const std::string& name, const std::string& text) const;
  // Copies `builtFile` from the working folder (the build's bin) as `name`.
  void CopyBuilt(const std::string& builtFile, const std::string& name) const;

 private:
  std::string path_;
};

// The bytes of `builtFile` in the working folder.
std::vector<uint8_t> BuiltBytes(const std::string& builtFile);

// A loopback port that nobody listens on: bound, then closed.
int UnusedLoopbackPort();

}  // namespace vpicheck_test
