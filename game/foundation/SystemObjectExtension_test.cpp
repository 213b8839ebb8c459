/*
 * Exercises the null tests for raw pointers, shared pointers and optionals, the casts up and down
 * a small class family, and Self with and without an action.
 */
#include "game/foundation/SystemObjectExtension.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The virtual destructor makes Shape polymorphic; without it As would skip dynamic_cast and every
// downcast from Shape would give null.
struct Shape {
  virtual ~Shape() = default;
};
struct Circle : Shape {
  float radius = 1;
};
struct Square : Shape {};

TEST(SystemObjectExtensionTest, NullTestsAndCasts) {
  Circle circle;
  Shape* shape = &circle;
  Shape* none = nullptr;
  EXPECT_TRUE(SystemObjectExtension::IsNull(none));
  EXPECT_TRUE(SystemObjectExtension::IsNotNull(shape));
  EXPECT_TRUE(SystemObjectExtension::IsNull(std::shared_ptr<Shape>()));
  EXPECT_TRUE(SystemObjectExtension::IsNull(std::optional<int>()));
  // An optional holding 0 is present: the test asks for has_value, not for the value.
  EXPECT_TRUE(SystemObjectExtension::IsNotNull(std::optional<int>(0)));

  EXPECT_EQ(SystemObjectExtension::As<Circle>(shape), &circle);
  EXPECT_EQ(SystemObjectExtension::As<Square>(shape), nullptr);
  // An upcast, settled at compile time by the convertible branch.
  EXPECT_EQ(SystemObjectExtension::As<Shape>(&circle), shape);
  EXPECT_EQ(SystemObjectExtension::As<Circle>(none), nullptr);
  std::shared_ptr<Shape> owned = std::make_shared<Circle>();
  EXPECT_NE(SystemObjectExtension::As<Circle>(owned), nullptr);
  EXPECT_EQ(SystemObjectExtension::As<Square>(owned), nullptr);
}

TEST(SystemObjectExtensionTest, SelfRunsAnActionAndReturnsItsTarget) {
  Circle circle;
  EXPECT_EQ(&SystemObjectExtension::Self(circle, [](Circle& c) { c.radius = 3; }), &circle);
  EXPECT_EQ(circle.radius, 3);
  std::function<void(Circle&)> absent;
  // Calling an empty std::function would throw std::bad_function_call, so Self has to skip it.
  EXPECT_EQ(&SystemObjectExtension::Self(circle, absent), &circle);
  EXPECT_EQ(&SystemObjectExtension::Self(circle), &circle);
}

}  // namespace
