/*
 * Encodes values and object references into a growing buffer, and decodes them from a borrowed
 * view through an advancing position. Both directions number class records and objects from one
 * shared sequence, and later tags refer to those numbers. The reader must therefore take numbers
 * at exactly the points where the writer does. WriteObject and ReadObject call an object's
 * Serialize, which comes back into the same archive for its nested data.
 */
#include "platform/archive.h"

namespace mw {

const CRuntimeClass *ClassRegistry::Find(std::string_view name) const {
  for (const auto *c : classes_)
    if (c->name == name) return c;
  return nullptr;
}

CArchive CArchive::ForLoading(std::string_view bytes, const ClassRegistry &classes) {
  CArchive ar(true);
  ar.in_ = bytes;
  ar.classes_ = &classes;
  return ar;
}

CArchive CArchive::ForStoring() {
  return CArchive(false);
}

// ------------------------------------------------------------------ storing

void CArchive::WriteByte(std::uint8_t v) {
  out_.push_back(static_cast<char>(v));
}

void CArchive::WriteWord(std::uint16_t v) {
  WriteByte(static_cast<std::uint8_t>(v & 0xFF));
  WriteByte(static_cast<std::uint8_t>(v >> 8));
}

void CArchive::WriteLong(std::uint32_t v) {
  WriteWord(static_cast<std::uint16_t>(v & 0xFFFF));
  WriteWord(static_cast<std::uint16_t>(v >> 16));
}

void CArchive::WriteString(std::string_view s) {
  // A length of 254 takes one byte, 300 becomes FF 2C 01, and 65535 itself needs the long form
  // because FFFF is the escape to it.
  if (s.size() < 0xFF) {
    WriteByte(static_cast<std::uint8_t>(s.size()));
  } else {
    WriteByte(0xFF);
    if (s.size() < 0xFFFF) {
      WriteWord(static_cast<std::uint16_t>(s.size()));
    } else {
      WriteWord(0xFFFF);
      WriteLong(static_cast<std::uint32_t>(s.size()));
    }
  }
  out_.append(s);
}

void CArchive::WriteObject(const CObject *obj) {
  if (obj == nullptr) {
    WriteWord(kNullTag);
    return;
  }
  if (auto it = storedObjects_.find(obj); it != storedObjects_.end()) {
    WriteWord(it->second);
    return;
  }
  const CRuntimeClass &cls = obj->GetRuntimeClass();
  // For the first object stored, its class takes number 1 and the object 2; a second object of
  // that class is written under tag 0x8001 and takes 3.
  if (auto it = storedClasses_.find(&cls); it != storedClasses_.end()) {
    WriteWord(static_cast<std::uint16_t>(kClassTag | it->second));
  } else {
    WriteWord(kNewClassTag);
    WriteWord(cls.schema);
    WriteWord(static_cast<std::uint16_t>(cls.name.size()));
    out_.append(cls.name);
    storedClasses_.emplace(&cls, NextIndex());
  }
  // Numbered before Serialize so that nested objects get higher numbers, matching the slot
  // ReadObject reserves before it descends.
  storedObjects_.emplace(obj, NextIndex());
  // Serialize is conceptually const on store; the interface shares one entry point for both ways.
  const_cast<CObject *>(obj)->Serialize(*this);
}

std::uint16_t CArchive::NextIndex() {
  if (loading_) {
    // Loading only checks the limit and reports the next slot; the caller's push_back is what
    // takes it.
    if (seen_.size() > kMaxIndex) throw ArchiveException(ErrorKind::kBadIndex);
    return static_cast<std::uint16_t>(seen_.size());
  }
  // The last number given is 0x7FFE; with the class bit it makes 0xFFFE, which stays distinct from
  // the new-class tag 0xFFFF.
  if (storeCount_ >= kMaxIndex) throw ArchiveException(ErrorKind::kBadIndex);
  return ++storeCount_;
}

// ------------------------------------------------------------------ loading

void CArchive::Need(std::size_t n) const {
  if (in_.size() - pos_ < n) throw ArchiveException(ErrorKind::kEndOfFile);
}

std::uint8_t CArchive::ReadByte() {
  Need(1);
  return static_cast<std::uint8_t>(in_[pos_++]);
}

std::uint16_t CArchive::ReadWord() {
  Need(2);
  auto lo = static_cast<std::uint8_t>(in_[pos_]);
  auto hi = static_cast<std::uint8_t>(in_[pos_ + 1]);
  pos_ += 2;
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t CArchive::ReadLong() {
  std::uint32_t lo = ReadWord();
  std::uint32_t hi = ReadWord();
  return lo | (hi << 16);
}

std::string CArchive::ReadString() {
  std::size_t len = ReadByte();
  if (len == 0xFF) {
    len = ReadWord();
    if (len == 0xFFFF) len = ReadLong();
  }
  Need(len);
  std::string s(in_.substr(pos_, len));
  pos_ += len;
  return s;
}

std::uint16_t CArchive::ReadCount(std::size_t minItemBytes) {
  std::uint16_t n = ReadWord();
  // With 10 bytes left and items of at least 4, a count of 2 passes and 3 is refused. A minimum of
  // 0 turns the check off.
  if (minItemBytes != 0 && Remaining() / minItemBytes < n) throw ArchiveException(ErrorKind::kEndOfFile);
  return n;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass &expected) {
  std::uint16_t tag = ReadWord();
  if (tag == kNullTag) return nullptr;

  const CRuntimeClass *cls = nullptr;
  // Tested before the class bit, because 0xFFFF has that bit set too.
  if (tag == kNewClassTag) {
    std::uint16_t schema = ReadWord();
    std::uint16_t len = ReadWord();
    if (len > kMaxClassNameLength) throw ArchiveException(ErrorKind::kBadClass);
    Need(len);
    std::string_view name = in_.substr(pos_, len);
    pos_ += len;
    cls = classes_ ? classes_->Find(name) : nullptr;
    if (cls == nullptr) throw ArchiveException(ErrorKind::kBadClass);
    if (cls->schema != schema) throw ArchiveException(ErrorKind::kBadSchema);
    NextIndex();
    seen_.push_back(Seen{cls, nullptr});
  } else if (tag & kClassTag) {
    std::size_t k = tag & ~kClassTag;
    if (k == 0 || k >= seen_.size() || seen_[k].cls == nullptr) throw ArchiveException(ErrorKind::kBadIndex);
    cls = seen_[k].cls;
  } else {
    // A back-reference to an object read before.
    if (tag >= seen_.size() || seen_[tag].obj == nullptr) throw ArchiveException(ErrorKind::kBadIndex);
    if (&seen_[tag].obj->GetRuntimeClass() != &expected) throw ArchiveException(ErrorKind::kBadClass);
    return seen_[tag].obj->Clone();
  }

  if (cls != &expected || cls->create == nullptr) throw ArchiveException(ErrorKind::kBadClass);
  NextIndex();
  std::size_t slot = seen_.size();
  // The slot stays empty while Serialize runs, so a reference back to an object still being read
  // fails with kBadIndex.
  seen_.push_back(Seen{});
  std::unique_ptr<CObject> obj = cls->create();
  obj->Serialize(*this);
  seen_[slot].obj = obj.get();
  return obj;
}

}  // namespace mw
