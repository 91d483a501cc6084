/*
 * Looks up one framework text by number and compares it whole.
 */
#include <gtest/gtest.h>

#include "platform/string_table.h"

TEST(StringTable, FindsFrameworkTexts) { EXPECT_EQ(mw::LoadString(61728), "Unexpected file format."); }
