/*
 * Checks the binary archive format byte by byte, then its reading side, using two tiny persistent
 * classes. Writing and reading number classes and objects with one shared counter, and later tags
 * refer back to those numbers. The tests first pin the bytes, then read them back, and finally
 * feed in damaged data, which must end in the right kind of error. Classes to be read have to be
 * in the registry handed to the loading archive.
 */
#include "platform/archive.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

using test::Bytes;

// A small persistent class of the test's own: two words.
class CPair : public CObject {
 public:
  static const CRuntimeClass kClass;
  std::uint16_t a = 0, b = 0;
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  // One method serves both directions, so the words must be read in the order they are written.
  void Serialize(CArchive &ar) override {
    if (ar.IsStoring()) {
      ar.WriteWord(a);
      ar.WriteWord(b);
    } else {
      a = ar.ReadWord();
      b = ar.ReadWord();
    }
  }
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CPair>(*this); }
};
// The second value is the schema number; a record carrying another one is refused on reading.
const CRuntimeClass CPair::kClass{"CPair", 0, [] { return std::unique_ptr<CObject>(new CPair); }};

// Derived from CPair to show that a record of this class is refused where a CPair is asked for,
// although it is registered and related.
class COther : public CPair {
 public:
  static const CRuntimeClass kClass;
  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
};
const CRuntimeClass COther::kClass{"COther", 0, [] { return std::unique_ptr<CObject>(new COther); }};

TEST(Archive, StoresClassRecordOnceThenClassTags) {
  CArchive ar = CArchive::ForStoring();
  CPair p1, p2;
  p1.a = 1;
  p1.b = 2;
  p2.a = 3;
  ar.WriteObject(&p1);
  ar.WriteObject(&p2);
  ar.WriteObject(&p1);  // the same object again is a back-reference to index 2
  ar.WriteObject(nullptr);
  // The first record is the marker 0xFFFF, schema 0, name length 5 and the name, followed by the
  // data. The class takes index 1, p1 index 2 and p2 index 3. The second object therefore needs
  // only 0x8001, the high bit plus the class index; the repeat of p1 is the bare index 2, and a
  // null pointer is 0.
  EXPECT_EQ(ar.Bytes(), Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CPair" +
                            Bytes({1, 0, 2, 0, 0x01, 0x80, 3, 0, 0, 0, 0x02, 0x00, 0, 0}));
}

// A byte of 0xFF announces a longer length, so 255 itself no longer fits in one byte and takes a
// word. In the same way 0xFFFF in the word announces four bytes: 70000 is 0x00011170, stored low
// byte first.
TEST(Archive, StringLengthPrefixes) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0})},
      {254, Bytes({254})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {300, Bytes({0xFF, 0x2C, 0x01})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto &c : cases) {
    CArchive out = CArchive::ForStoring();
    std::string s(c.length, 'x');
    out.WriteString(s);
    EXPECT_EQ(out.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(out.Bytes().size(), c.prefix.size() + c.length);
    // Strings carry no class record, so an empty registry is enough.
    ClassRegistry none;
    CArchive in = CArchive::ForLoading(out.Bytes(), none);
    EXPECT_EQ(in.ReadString(), s);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(Archive, ReadsWhatItStores) {
  CArchive out = CArchive::ForStoring();
  CPair p;
  p.a = 0xBEEF;
  p.b = 7;
  out.WriteLong(0x12345678);
  out.WriteObject(&p);
  out.WriteObject(&p);
  ClassRegistry classes{&CPair::kClass};
  CArchive in = CArchive::ForLoading(out.Bytes(), classes);
  EXPECT_EQ(in.ReadLong(), 0x12345678u);
  auto first = in.ReadObjectOf<CPair>();
  auto again = in.ReadObjectOf<CPair>();
  ASSERT_TRUE(first && again);
  EXPECT_NE(first.get(), again.get());  // a back-reference gives its holder a copy
  EXPECT_EQ(again->a, 0xBEEF);
  EXPECT_EQ(again->b, 7);
}

TEST(Archive, MalformedInputFailsWithItsKind) {
  // A good record to build on: its class takes index 1 and its object index 2. Hence 0x8002 names
  // an object where a class is due, 3 has not been given out, and 1 is a class where an object is
  // due.
  const std::string record = Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CPair" + Bytes({1, 0, 2, 0});
  struct Case {
    const char *what;
    std::string bytes;
    ErrorKind kind;
  } cases[] = {
      {"empty", "", ErrorKind::kEndOfFile},
      {"one byte", Bytes({0xFF}), ErrorKind::kEndOfFile},
      {"name cut short", Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CPa", ErrorKind::kEndOfFile},
      {"data cut short", Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CPair" + Bytes({1}), ErrorKind::kEndOfFile},
      {"unknown class", Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CPaix" + Bytes({1, 0, 2, 0}),
       ErrorKind::kBadClass},
      {"name in other case", Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "cpair" + Bytes({1, 0, 2, 0}),
       ErrorKind::kBadClass},
      {"name of 64", Bytes({0xFF, 0xFF, 0, 0, 64, 0}) + std::string(64, 'C'), ErrorKind::kBadClass},
      {"wrong schema", Bytes({0xFF, 0xFF, 1, 0, 5, 0}) + "CPair" + Bytes({1, 0, 2, 0}),
       ErrorKind::kBadSchema},
      {"registered but other class", Bytes({0xFF, 0xFF, 0, 0, 6, 0}) + "COther" + Bytes({1, 0, 2, 0}),
       ErrorKind::kBadClass},
      {"class tag before any record", Bytes({0x01, 0x80, 1, 0, 2, 0}), ErrorKind::kBadIndex},
      {"class tag naming an object", record + Bytes({0x02, 0x80}), ErrorKind::kBadIndex},
      {"back-reference not seen", record + Bytes({0x03, 0x00}), ErrorKind::kBadIndex},
      {"back-reference to the class", record + Bytes({0x01, 0x00}), ErrorKind::kBadIndex},
  };
  ClassRegistry classes{&CPair::kClass, &COther::kClass};
  for (const auto &c : cases) {
    Status s = LoadFromBytes(c.bytes, classes, "day.ffa", [](CArchive &ar) {
      // Several reads are needed because the cases built on the good record fail only at the
      // second object.
      for (int i = 0; i < 3; ++i) ar.ReadObjectOf<CPair>();
    });
    EXPECT_EQ(s.kind, c.kind) << c.what;
    // The user sees the same text for each kind of damage; only the kind tells them apart.
    EXPECT_EQ(s.Message(), "Unexpected file format.") << c.what;
  }
}

TEST(Archive, CountBeyondTheRestIsRefusedBeforeAnyAllocation) {
  ClassRegistry none;
  std::string bytes = Bytes({0xFF, 0xFF, 1, 2, 3, 4});
  // These six bytes are all the input, so no elements can follow the count they hold.
  Status s = LoadFromBytes(bytes, none, "x", [](CArchive &ar) { ar.ReadCount(6); });
  EXPECT_EQ(s.kind, ErrorKind::kEndOfFile);
}

TEST(Archive, CounterMayNotPass32766) {
  // One class record and then new objects until the counter runs out.
  std::string bytes = Bytes({0xFF, 0xFF, 0, 0, 5, 0}) + "CPair" + Bytes({0, 0, 0, 0});
  // Each round adds a class tag and two zero words, a new object that uses up one more index. With
  // the first record that makes 32767 objects on offer.
  for (int i = 0; i < 32766; ++i) bytes += Bytes({0x01, 0x80, 0, 0, 0, 0});
  ClassRegistry classes{&CPair::kClass};
  int read = 0;
  Status s = LoadFromBytes(bytes, classes, "x", [&](CArchive &ar) {
    while (!ar.AtEnd()) {
      ar.ReadObjectOf<CPair>();
      // Reached only after a successful read, so the object that fails is not counted.
      ++read;
    }
  });
  EXPECT_EQ(s.kind, ErrorKind::kBadIndex);
  EXPECT_EQ(read, 32765);  // indices 2 … 32766 after the class record at 1
}

}  // namespace
}  // namespace mw
