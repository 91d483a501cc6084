#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/error.h"

namespace mw {

class CArchive;
class CObject;

// Run-time class record of a persistent class: its name in files, its schema number and a factory.
struct CRuntimeClass {
  std::string_view name;
  std::uint16_t schema = 0;
  std::unique_ptr<CObject> (*create)() = nullptr;
};

// Base of every class that serialises itself into an archive as an object reference.
class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass &GetRuntimeClass() const = 0;
  virtual void Serialize(CArchive &ar) = 0;
  // A back-reference in a file names an object read before; the reader gives the holder its own copy.
  virtual std::unique_ptr<CObject> Clone() const = 0;
};

// The classes a file of one kind may hold; names compare case-sensitively.
class ClassRegistry {
 public:
  ClassRegistry() = default;
  ClassRegistry(std::initializer_list<const CRuntimeClass *> classes) : classes_(classes) {}
  void Register(const CRuntimeClass &c) { classes_.push_back(&c); }
  const CRuntimeClass *Find(std::string_view name) const;

 private:
  std::vector<const CRuntimeClass *> classes_;
};

// Thrown inside Serialize when the stream is malformed; public readers turn it into an Error.
class ArchiveException : public std::exception {
 public:
  explicit ArchiveException(ErrorKind kind) : kind_(kind) {}
  ErrorKind kind() const { return kind_; }
  const char *what() const noexcept override { return "archive format error"; }

 private:
  ErrorKind kind_;
};

// The binary object stream of the day documents and the other .dat files: little-endian words and
// long words, length-prefixed strings, and object references with class records.
class CArchive {
 public:
  // Object-reference tags.
  static constexpr std::uint16_t kNullTag = 0x0000;
  static constexpr std::uint16_t kNewClassTag = 0xFFFF;
  static constexpr std::uint16_t kClassTag = 0x8000;
  static constexpr std::uint16_t kMaxIndex = 0x7FFE;  // the counter may not pass this
  static constexpr std::size_t kMaxClassNameLength = 63;

  // An archive that reads the given bytes (which must outlive it).
  static CArchive ForLoading(std::string_view bytes, const ClassRegistry &classes);
  // An archive that collects what is stored; Bytes() returns it.
  static CArchive ForStoring();

  bool IsLoading() const { return loading_; }
  bool IsStoring() const { return !loading_; }

  // Storing.
  void WriteByte(std::uint8_t v);
  void WriteWord(std::uint16_t v);
  void WriteLong(std::uint32_t v);
  // Length below 255: one byte; then 0xFF and a 16-bit length; from 0xFFFF on, 0xFF 0xFFFF and 32 bits.
  void WriteString(std::string_view s);
  // Null, a back-reference to an object written before, or a new object with its class record or tag.
  void WriteObject(const CObject *obj);
  const std::string &Bytes() const { return out_; }

  // Loading; every read throws ArchiveException(kEndOfFile) when the bytes run out.
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadLong();
  std::string ReadString();
  // A 16-bit count of items that take at least minItemBytes each: refused when the rest cannot hold it.
  std::uint16_t ReadCount(std::size_t minItemBytes);
  // Reads an object reference. Returns null for a null reference. The object must be of class
  // `expected` (kBadClass otherwise). A back-reference gives a copy of the object read before.
  std::unique_ptr<CObject> ReadObject(const CRuntimeClass &expected);
  template <class T>
  std::unique_ptr<T> ReadObjectOf() {
    return std::unique_ptr<T>(static_cast<T *>(ReadObject(T::kClass).release()));
  }
  std::size_t Remaining() const { return in_.size() - pos_; }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  explicit CArchive(bool loading) : loading_(loading) {}
  void Need(std::size_t n) const;
  std::uint16_t NextIndex();

  bool loading_;
  // Loading.
  std::string_view in_;
  std::size_t pos_ = 0;
  const ClassRegistry *classes_ = nullptr;
  // Index 1.. of what the stream has seen: a class record or an object (not owned).
  struct Seen {
    const CRuntimeClass *cls = nullptr;
    const CObject *obj = nullptr;
  };
  std::vector<Seen> seen_{Seen{}};  // slot 0 is the null reference
  // Storing.
  std::string out_;
  std::unordered_map<const CObject *, std::uint16_t> storedObjects_;
  std::unordered_map<const CRuntimeClass *, std::uint16_t> storedClasses_;
  std::uint16_t storeCount_ = 0;
};

// Runs fn(archive) over bytes and turns archive and allocation failures into an Error with the path.
// Anything left unread after fn is allowed (the framework never checked for it).
template <class Fn>
Status LoadFromBytes(std::string_view bytes, const ClassRegistry &classes, const std::string &path, Fn &&fn) {
  try {
    CArchive ar = CArchive::ForLoading(bytes, classes);
    fn(ar);
  } catch (const ArchiveException &e) {
    return Error(e.kind(), FileOp::kRead, path);
  } catch (const std::bad_alloc &) {
    return Error(ErrorKind::kBadFormat, FileOp::kRead, path);
  }
  return Status();
}

}  // namespace mw
