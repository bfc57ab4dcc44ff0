// The PE and ELF readers: what they read back from images built for the
// purpose and from the build's own files, and that cut or corrupted files
// give an error, never a read past the end (the sanitizers watch natively).
#include <gtest/gtest.h>

#include "elf_builder.h"
#include "pe_builder.h"
#include "site_folder.h"
#include "vpicheck/elf_file.h"
#include "vpicheck/pe_file.h"

namespace vpicheck_test {
namespace {

using vpicheck::ByteView;
using vpicheck::PeFile;

PeFile ReadBack(const std::vector<uint8_t>& bytes) {
  PeFile pe;
  std::string error;
  EXPECT_TRUE(vpicheck::ReadPeFile(ByteView(bytes), &pe, &error)) << error;
  return pe;
}

TEST(PeReading, ReadsBackHeadersExportsImportsAndVersion) {
  PeLayout layout = DriverLayout("2.3.4");
  layout.imports.push_back({"WS2_32.dll", {"#23", "connect"}});
  const PeFile pe = ReadBack(BuildPe(layout));
  EXPECT_EQ(pe.image.machine, vpicheck::kPeMachineI386);
  EXPECT_EQ(pe.image.magic, vpicheck::kPeMagic32);
  EXPECT_NE(pe.image.characteristics & vpicheck::kPeFlagDll, 0);
  EXPECT_EQ(pe.exports, std::vector<std::string>{"VpiMain"});
  ASSERT_EQ(pe.imports.size(), 3u);
  EXPECT_EQ(pe.imports[1].library, "QELPRO.dll");
  EXPECT_EQ(pe.imports[1].functions, HostExports());
  EXPECT_EQ(pe.imports[2].functions, (std::vector<std::string>{"#23", "connect"}));
  EXPECT_TRUE(pe.version.present);
  EXPECT_EQ(pe.version.productName, "VPIKDVTR");
  EXPECT_EQ(pe.version.productVersion, "2.3.4");
  EXPECT_EQ(pe.version.fileVersion, "2.3.4");
  EXPECT_EQ(pe.version.fixedFileVersion, "1.0.0.0");
}

TEST(PeReading, ReadsA64BitImageWithItsWideImportEntries) {
  PeLayout layout = DriverLayout("1.0.0");
  layout.machine = vpicheck::kPeMachineAmd64;
  layout.wide = true;
  layout.imports.push_back({"WS2_32.dll", {"#7"}});
  const PeFile pe = ReadBack(BuildPe(layout));
  EXPECT_EQ(pe.image.magic, vpicheck::kPeMagic64);
  EXPECT_EQ(pe.imports[1].functions, HostExports());
  EXPECT_EQ(pe.imports[2].functions, std::vector<std::string>{"#7"});
  EXPECT_EQ(pe.version.productName, "VPIKDVTR");
}

TEST(PeReading, EveryCutOfAnImageIsAnError) {
  const std::vector<uint8_t> whole = BuildPe(DriverLayout("1.0.0"));
  for (size_t length = 0; length < whole.size(); ++length) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
    PeFile pe;
    std::string error;
    EXPECT_FALSE(vpicheck::ReadPeFile(ByteView(cut), &pe, &error)) << "cut at " << length;
    EXPECT_FALSE(error.empty()) << "cut at " << length;
  }
}

// Every byte in turn set to 0xFF and to 0x80: each read ends with a result
// (the sanitizers fail the run on a read past the buffer).
TEST(PeReading, CorruptedBytesGiveAResultNeverARunaway) {
  const std::vector<uint8_t> whole = BuildPe(DriverLayout("1.0.0"));
  int failed = 0;
  for (size_t at = 0; at < whole.size(); ++at) {
    for (uint8_t value : {uint8_t{0xFF}, uint8_t{0x80}}) {
      std::vector<uint8_t> bad = whole;
      bad[at] = value;
      PeFile pe;
      std::string error;
      failed += vpicheck::ReadPeFile(ByteView(bad), &pe, &error) ? 0 : 1;
    }
  }
  EXPECT_GT(failed, 0);  // the headers' fields are among the bytes changed
}

TEST(PeReading, HostileCountsAndOffsetsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    const char* reason;
  };
  // Offsets in the image BuildPe lays out: PE header at 0x40, optional
  // header at 0x58, the section's data at 0x200 (RVA 0x1000).
  const Case cases[] = {
      {"PE header past the end", 0x3C, 0xFFFFFFF0u, "no PE signature"},
      {"too many sections", 0x46, 0xFFFF, "sections"},
      {"export names claimed", 0x200 + 24, 0x7FFFFFFF, "names"},
      {"export name table outside", 0x200 + 32, 0x7FFFFFF0, "outside"},
      {"import table outside", 0x58 + 96 + 8, 0x7FFFFFF0, "outside"},
  };
  for (const Case& test : cases) {
    std::vector<uint8_t> bad = BuildPe(DriverLayout("1.0.0"));
    for (int index = 0; index < (test.at == 0x46 ? 2 : 4); ++index) {
      bad[test.at + static_cast<size_t>(index)] = static_cast<uint8_t>(test.value >> (8 * index));
    }
    PeFile pe;
    std::string error;
    EXPECT_FALSE(vpicheck::ReadPeFile(ByteView(bad), &pe, &error)) << test.what;
    EXPECT_NE(error.find(test.reason), std::string::npos) << test.what << ": " << error;
  }
}

TEST(PeReading, ImportsAreCountedOverEveryLibrary) {
  PeLayout layout = DriverLayout("1.0.0");
  const std::vector<std::string> many(40000, "#1");
  layout.imports = {{"A.dll", many}, {"B.dll", many}};
  PeFile pe;
  std::string error;
  EXPECT_FALSE(vpicheck::ReadPeFile(ByteView(BuildPe(layout)), &pe, &error));
  EXPECT_EQ(error, "the import table names more than 65536 functions");
  layout.imports.pop_back();
  EXPECT_TRUE(vpicheck::ReadPeFile(ByteView(BuildPe(layout)), &pe, &error)) << error;
}

TEST(ElfReading, TheBuildsDriverExportsVpiMainOnly) {
  const std::vector<uint8_t> bytes = BuiltBytes(VPI_DRIVER_FILE);
  vpicheck::ElfFile elf;
  std::string error;
  if (!vpicheck::ReadElfFile(ByteView(bytes), &elf, &error)) {
    GTEST_SKIP() << "this build's driver is no ELF file (" << error << ")";
  }
  EXPECT_EQ(elf.type, vpicheck::kElfSharedObject);
  EXPECT_EQ(elf.elfClass, sizeof(void*) == 8 ? vpicheck::kElfClass64 : vpicheck::kElfClass32);
  EXPECT_EQ(elf.exports, std::vector<std::string>{"VpiMain"});
}

// Synthetic files of both classes in both builds, and the build's own
// stand-in library where it is an ELF file.
TEST(ElfReading, CutAndCorruptedFilesGiveAResult) {
  std::vector<std::vector<uint8_t>> files;
  for (bool wide : {false, true}) {
    ElfLayout layout;
    layout.wide = wide;
    layout.exports = HostExports();
    files.push_back(BuildElf(layout));
  }
  const std::vector<uint8_t> built = BuiltBytes(VPI_STANDIN_FILE);
  vpicheck::ElfFile elf;
  std::string error;
  if (vpicheck::ReadElfFile(ByteView(built), &elf, &error)) files.push_back(built);
  for (const std::vector<uint8_t>& whole : files) {
    ASSERT_TRUE(vpicheck::ReadElfFile(ByteView(whole), &elf, &error)) << error;
    if (whole.size() < 4096) {
      EXPECT_EQ(elf.exports, HostExports());
    }
    const size_t step = whole.size() / 997 + 1;
    for (size_t length = 0; length < whole.size(); length += step) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
      EXPECT_FALSE(vpicheck::ReadElfFile(ByteView(cut), &elf, &error)) << "cut at " << length;
    }
    // Every byte of a small file, else the file header and a sample.
    for (size_t at = 0; at < whole.size(); at += at < 64 ? 1 : step) {
      std::vector<uint8_t> bad = whole;
      bad[at] = 0xFF;
      vpicheck::ReadElfFile(ByteView(bad), &elf, &error);
    }
  }
}

}  // namespace
}  // namespace vpicheck_test
