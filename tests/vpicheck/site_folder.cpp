/*
 * Gives each test its own empty folder under the system's temporary folder and removes it, with
 * everything in it, when the object goes. The folder name joins the steady clock's count to a
 * process-wide counter, so folders made in the same clock tick still differ. Files go in by name
 * through PathOf, either written whole or copied from the working folder. A failed write or copy
 * fails the test through gtest assertions.
 */
#include "site_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "vpicheck/byte_view.h"

namespace vpicheck_test {
namespace fs = std::filesystem;

SiteFolder::SiteFolder() {
  // Static and atomic, so each object in the process takes its own number even when objects are
  // made on several threads.
  static std::atomic<int> serial{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = (fs::temp_directory_path() /
           ("vpicheck-" + std::to_string(stamp) + "-" + std::to_string(serial++)))
              .string();
  fs::create_directories(path_);
}

SiteFolder::~SiteFolder() {
  std::error_code ignored;
  // The error_code overload is used, so a failed removal is swallowed instead of throwing out of
  // the destructor.
  fs::remove_all(path_, ignored);
}

std::string SiteFolder::PathOf(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

std::string SiteFolder::Folder(const std::string& name) const {
  std::string folder = PathOf(name);
  fs::create_directories(folder);
  return folder;
}

void SiteFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // ASSERT_ in a void helper returns only from this function, not from the calling test, though
  // the failure is still recorded.
  ASSERT_TRUE(out.good()) << PathOf(name);
}

void SiteFolder::WriteText(const std::string& name, const std::string& text) const {
  Write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void SiteFolder::CopyBuilt(const std::string& builtFile, const std::string& name) const {
  std::error_code failure;
  fs::copy_file(builtFile, PathOf(name), fs::copy_options::overwrite_existing, failure);
  ASSERT_FALSE(failure) << builtFile << ": " << failure.message();
}

std::vector<uint8_t> BuiltBytes(const std::string& builtFile) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(vpicheck::LoadFileBytes(builtFile, &bytes), vpicheck::LoadResult::kLoaded) << builtFile;
  return bytes;
}

int UnusedLoopbackPort() {
  boost::asio::io_context io;
  // Binding to port 0 lets the system pick a free port; the acceptor opens and binds as it is
  // constructed.
  boost::asio::ip::tcp::acceptor acceptor(
      io, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
  const int port = acceptor.local_endpoint().port();
  acceptor.close();
  return port;
}

}  // namespace vpicheck_test
