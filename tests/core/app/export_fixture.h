#pragma once

// What the export and summary tests share: a small food table with names a CSV must quote, and a
// CSV reader as a spreadsheet reads the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw::test {

// RFC 4180 as a spreadsheet reads it: fields split at commas, quoted fields with doubled quotes and
// line breaks inside, records ended by CR LF.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string &text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, afterQuote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
        afterQuote = true;
      } else {
        field += c;
      }
    } else if (c == '"') {
      EXPECT_TRUE(field.empty()) << "a quote inside an unquoted field";
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
      afterQuote = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      afterQuote = false;
      ++i;
    } else {
      EXPECT_FALSE(afterQuote) << "text after a closing quote";
      EXPECT_NE(c, '\n') << "a bare line feed ends no record";
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "an unclosed quote";
  EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no CR LF";
  return records;
}

// Three foods with names a CSV must quote or keep as UTF-8, and round amounts: energy 100, 400 and
// 300 kcal per 100 g, protein 5 and 25 g per 100 g, vitamin C 10 mg per 100 g of the last.
inline const char *const kFoodTable =
    "id\tgroup\tname\tunit\tserving_g\tenergy\tprotein\tcarbohydrate\tfat\tvitamin_a\tvitamin_b6\t"
    "vitamin_b12\tvitamin_c\triboflavin\tthiamin\tiron\tmagnesium\tphosphorus\tzinc\tpyr1\tpyr2\tpyr3\t"
    "pyr4\tpyr5\tpyr6\tportion0\tportion1\tportion2\tsource\n"
    "0\t0\tMilk, whole\t1 "
    "cup\t200\t1000\t500\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tx\n"
    "1\t0\t\"Quoted\" cheese\t1 "
    "oz\t30\t4000\t2500\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tx\n"
    "2\t0\tCrème brûlée\t1 "
    "portion\t100\t3000\t0\t0\t0\t0\t0\t0\t100\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tx\n";

}  // namespace mw::test
