#include "text.h"

#include <gtest/gtest.h>

TEST(Text, Placeholder) { EXPECT_EQ(text::join("A", "B"), "AB"); }
