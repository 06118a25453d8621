// Captions built in place: numbers in decimal digits and joined texts.
#include <doctest/doctest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "core/support/printing.h"
#include "scene/short_text.h"

using namespace vipsor;

// Checks number formatting and joining against known answers: digits against std::to_string, a
// joined text against a literal, and the length limit from both sides of its edge.
TEST_CASE("decimal writes as std::to_string does") {
  struct Row {
    const char* name;
    int value;
  };
  const Row rows[] = {
      {"zero", 0},
      {"one digit", 7},
      {"last cell", 40},
      {"a ten", 100},
      {"negative", -1},
      {"largest", INT_MAX},
      {"smallest, whose magnitude is no int", INT_MIN},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      CHECK(Text(Decimal(row.value)) == FromAscii(std::to_string(row.value)));
    }
  }
}

TEST_CASE("a text goes before the digits") {
  CHECK(Text(u"LIVES: " + Decimal(-12)) == u"LIVES: -12");
}

TEST_CASE("more than it holds throws") {
  const ShortText full(u"0123456789012345678901234567890");  // 31 characters
  // Two digits on 31 characters would make 33, one too many; the single digit in the next check
  // brings it to 32, exactly the capacity.
  CHECK_THROWS_AS(full + Decimal(10), std::length_error);
  CHECK(TextView(full + Decimal(1)).size() == ShortText::kCapacity);
}
