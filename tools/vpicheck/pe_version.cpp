#include "vpicheck/pe_version.h"

namespace vpicheck {
namespace {

constexpr uint32_t kVersionType = 16;  // RT_VERSION
constexpr uint32_t kSubdirectory = 0x80000000u;
constexpr uint32_t kFixedSignature = 0xFEEF04BDu;
constexpr uint32_t kMostEntries = 4096;
constexpr int kMostBlocks = 256;  // children of one block looked at

struct ResourceTree {
  const ByteView& bytes;
  const PeImage& image;
  uint32_t base;  // the resource directory's address
};

// The entry of the directory at `offset` (from the tree's base) whose id is
// `id`, or the first entry when `id` is negative; its target in `target`.
bool FindEntry(const ResourceTree& tree, uint32_t offset, int64_t id, uint32_t* target) {
  uint64_t at = 0;
  uint16_t named = 0;
  uint16_t numbered = 0;
  if (!RvaToOffset(tree.bytes, tree.image, tree.base + offset, 16, &at) ||
      !tree.bytes.U16(at + 12, &named) || !tree.bytes.U16(at + 14, &numbered)) {
    return false;
  }
  const uint32_t count = static_cast<uint32_t>(named) + numbered;
  for (uint32_t index = 0; index < count && index < kMostEntries; ++index) {
    uint32_t name = 0;
    if (!tree.bytes.U32(at + 16 + 8ull * index, &name) ||
        !tree.bytes.U32(at + 20 + 8ull * index, target)) {
      return false;
    }
    if (id < 0 || name == static_cast<uint32_t>(id)) return true;
  }
  *target = 0;
  return true;
}

struct Block {
  uint64_t end;
  uint16_t valueLength;
  uint16_t type;
  std::string key;
  uint64_t value;     // where the value starts
  uint64_t children;  // where the first child starts
};

uint64_t Align4(uint64_t offset, uint64_t origin) {
  return origin + ((offset - origin + 3) & ~uint64_t{3});
}

// The block at `at` inside [.., limit); `origin` is the resource's start,
// to which the 4-byte alignment of keys and values refers.
bool ReadBlock(const ByteView& bytes, uint64_t at, uint64_t limit, uint64_t origin, Block* block) {
  uint16_t length = 0;
  uint64_t afterKey = 0;
  if (!bytes.U16(at, &length) || !bytes.U16(at + 2, &block->valueLength) ||
      !bytes.U16(at + 4, &block->type) || length < 6 || at + length > limit) {
    return false;
  }
  block->end = at + length;
  if (!bytes.WideText(at + 6, block->end, &block->key, &afterKey)) return false;
  block->value = Align4(afterKey, origin);
  const uint64_t valueBytes = block->type == 1 ? 2ull * block->valueLength : block->valueLength;
  block->children = Align4(block->value + valueBytes, origin);
  return true;
}

std::string FourPart(uint32_t high, uint32_t low) {
  return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
         std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
}

void ReadFixed(const ByteView& bytes, const Block& root, PeVersion* version) {
  uint32_t signature = 0;
  uint32_t high = 0;
  uint32_t low = 0;
  if (root.valueLength >= 52 && bytes.U32(root.value, &signature) && signature == kFixedSignature &&
      bytes.U32(root.value + 8, &high) && bytes.U32(root.value + 12, &low)) {
    version->fixedFileVersion = FourPart(high, low);
  }
}

void KeepString(const ByteView& bytes, const Block& entry, PeVersion* version) {
  std::string text;
  uint64_t after = 0;
  if (entry.valueLength == 0 || !bytes.WideText(entry.value, entry.end, &text, &after)) return;
  if (entry.key == "ProductName") version->productName = text;
  if (entry.key == "ProductVersion") version->productVersion = text;
  if (entry.key == "FileVersion") version->fileVersion = text;
}

// Calls `visit` for each child of `parent`, in order, until one is unreadable.
template <typename Visit>
void EachChild(const ByteView& bytes, const Block& parent, uint64_t origin, Visit visit) {
  uint64_t at = parent.children;
  for (int count = 0; count < kMostBlocks && at < parent.end; ++count) {
    Block child{};
    if (!ReadBlock(bytes, at, parent.end, origin, &child)) return;
    visit(child);
    at = Align4(child.end, origin);
  }
}

void ReadStrings(const ByteView& bytes, const Block& root, uint64_t origin, PeVersion* version) {
  bool tableRead = false;
  EachChild(bytes, root, origin, [&](const Block& info) {
    if (info.key != "StringFileInfo") return;
    EachChild(bytes, info, origin, [&](const Block& table) {
      if (tableRead) return;
      tableRead = true;
      EachChild(bytes, table, origin,
                [&](const Block& entry) { KeepString(bytes, entry, version); });
    });
  });
}

// From the version type's entry `target`: its first name, that name's first
// language, and there the data entry with the resource's place and size.
bool VersionData(const ResourceTree& tree, uint32_t target, uint64_t* offset, uint32_t* size) {
  for (int level = 0; level < 2; ++level) {
    if ((target & kSubdirectory) == 0 || !FindEntry(tree, target & ~kSubdirectory, -1, &target) ||
        target == 0) {
      return false;
    }
  }
  if ((target & kSubdirectory) != 0) return false;
  uint64_t entry = 0;
  uint32_t rva = 0;
  return RvaToOffset(tree.bytes, tree.image, tree.base + target, 16, &entry) &&
         tree.bytes.U32(entry, &rva) && tree.bytes.U32(entry + 4, size) &&
         RvaToOffset(tree.bytes, tree.image, rva, *size, offset);
}

}  // namespace

bool ReadPeVersion(const ByteView& bytes, const PeImage& image, PeVersion* version,
                   std::string* error) {
  *version = PeVersion{};
  const PeDirectory& directory = image.directories[kPeResourceDirectory];
  if (directory.rva == 0) return true;
  const ResourceTree tree{bytes, image, directory.rva};
  uint32_t target = 0;
  if (!FindEntry(tree, 0, kVersionType, &target)) {
    *error = "the resource directory lies outside the file";
    return false;
  }
  if (target == 0) return true;
  uint64_t offset = 0;
  uint32_t size = 0;
  Block root{};
  if (!VersionData(tree, target, &offset, &size) ||
      !ReadBlock(bytes, offset, offset + size, offset, &root) || root.key != "VS_VERSION_INFO") {
    *error = "the version resource is damaged or lies outside the file";
    return false;
  }
  version->present = true;
  ReadFixed(bytes, root, version);
  ReadStrings(bytes, root, offset, version);
  return true;
}

}  // namespace vpicheck
