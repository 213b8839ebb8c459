/*
 * Tests attribute lookup, calls of private methods by name and the type registry on a small
 * hierarchy: Panel with a derived ShopPanel, and attributes of which LabelAttribute derives from
 * MarkerAttribute. The static Reflect functions supply the descriptions that the lookups read, so
 * the expected results follow from what they list, not from the C++ declarations alone.
 */
#include "game/foundation/SystemReflectionExtension.h"

#include <gtest/gtest.h>

namespace reflection_test {

using reflection::Access;
using reflection::MakeAttribute;
using reflection::TypeRegistry;

struct MarkerAttribute : reflection::Attribute {};
struct LabelAttribute : MarkerAttribute {
  explicit LabelAttribute(std::string t) : text(std::move(t)) {}
  std::string text;
  // The lookup with a run-time attribute type asks IsAssignableTo, which needs this base link; the
  // template lookup uses dynamic_cast and does without it.
  static void Reflect(reflection::TypeBuilder<LabelAttribute>& t) { t.Base<MarkerAttribute>(); }
};
struct OtherAttribute : reflection::Attribute {};

class Panel {
 public:
  // Makes Panel polymorphic, so a Panel reference can reveal the ShopPanel behind it.
  virtual ~Panel() = default;
  int refreshes = 0;
  virtual int Count() const { return 3; }

  // As a member function it may take the addresses of the private methods. Two of them share the
  // name "Refresh" with zero and one parameter, so the argument count decides which one runs.
  static void Reflect(reflection::TypeBuilder<Panel>& t) {
    t.Attribute<LabelAttribute>("panel")
        .Field("refreshes", &Panel::refreshes, Access::Public, {MakeAttribute<MarkerAttribute>()})
        .Method("Count", &Panel::Count, Access::Public, {MakeAttribute<LabelAttribute>("count")})
        .Method("Refresh", &Panel::Refresh, Access::NonPublic)
        .Method("Refresh", &Panel::RefreshTimes, Access::NonPublic)
        .Method("Title", &Panel::Title, Access::NonPublic)
        .Method("Reset", &Panel::Reset, Access::NonPublic);
  }

 private:
  void Refresh() { ++refreshes; }
  void RefreshTimes(int times) { refreshes += times; }
  std::string Title(const std::string& prefix, int level) const { return prefix + std::to_string(level); }
  void Reset() { refreshes = 0; }
};

class ShopPanel : public Panel {
 public:
  int Count() const override { return 5; }
  // Describes just Count and one attribute; the remaining members are reached through the base.
  // Count carries no attribute here, so one found on it must come from Panel.
  static void Reflect(reflection::TypeBuilder<ShopPanel>& t) {
    t.Base<Panel>().Method("Count", &ShopPanel::Count).Attribute<OtherAttribute>();
  }
};

TEST(SystemReflectionExtensionTest, AttributesOfTypesAndMembersWithAndWithoutInherit) {
  using X = SystemReflectionExtension;
  const auto& panel = TypeRegistry::Of<Panel>();
  const auto& shop = TypeRegistry::Of<ShopPanel>();
  EXPECT_TRUE(X::HasAttribute<LabelAttribute>(panel));
  EXPECT_TRUE(X::HasAttribute<MarkerAttribute>(panel));  // a derived attribute type counts
  EXPECT_FALSE(X::HasAttribute<OtherAttribute>(panel));
  EXPECT_EQ(X::GetAttribute<LabelAttribute>(panel)->text, "panel");

  EXPECT_FALSE(X::HasAttribute<LabelAttribute>(shop));
  EXPECT_TRUE(X::HasAttribute<LabelAttribute>(shop, /*inherit=*/true));
  EXPECT_TRUE(X::HasAttribute<OtherAttribute>(shop));

  // A member that overrides one of its base sees the base's attributes only with inherit.
  const auto* count = shop.FindMethods(nullptr, "Count", {.searchBases = false}).at(0).member;
  // With searchBases off, the member is ShopPanel's own Count and not the one it overrides.
  EXPECT_FALSE(X::HasAttribute<LabelAttribute>(*count));
  // The walk moves on from ShopPanel's Count to Panel's, whose label is "count".
  EXPECT_EQ(X::GetAttribute<LabelAttribute>(*count, true)->text, "count");
  const auto* field = panel.FindField(nullptr, "refreshes").member;
  EXPECT_TRUE(X::HasAttribute<MarkerAttribute>(*field));

  // The attribute type given at run time.
  EXPECT_TRUE(X::HasAttribute(panel, TypeRegistry::Of<MarkerAttribute>()));
  EXPECT_EQ(X::GetAttribute(panel, TypeRegistry::Of<OtherAttribute>()), nullptr);
  EXPECT_TRUE(X::HasAttribute(*field, TypeRegistry::Of<MarkerAttribute>()));
  // Only derivation towards the requested type counts: a plain MarkerAttribute is no
  // LabelAttribute.
  EXPECT_FALSE(X::HasAttribute(*field, TypeRegistry::Of<LabelAttribute>()));
}

TEST(SystemReflectionExtensionTest, PrivateMethodsByName) {
  using X = SystemReflectionExtension;
  Panel panel;
  // A void method gives an empty result, just like a missing one, so the counter has to prove that
  // the call happened.
  EXPECT_FALSE(X::ReflectionCallPrivateMethod(panel, "Refresh").has_value());
  EXPECT_EQ(panel.refreshes, 1);
  // One argument selects RefreshTimes: 1 + 4 = 5.
  X::ReflectionCallPrivateMethod(panel, "Refresh", 4);
  EXPECT_EQ(panel.refreshes, 5);
  // Arguments are stored under their decayed type, and a bare literal would be stored as const
  // char*, hence the explicit std::string.
  EXPECT_EQ(X::ReflectionCallPrivateMethod<std::string>(panel, "Title", std::string("Lv."), 3), "Lv.3");
  EXPECT_EQ(X::ReflectionCallPrivateMethod<int>(panel, "Reset"), std::nullopt);  // nothing stays nothing
  EXPECT_EQ(panel.refreshes, 0);
  EXPECT_FALSE(X::ReflectionCallPrivateMethod(panel, "Count").has_value());   // public: not found here
  EXPECT_FALSE(X::ReflectionCallPrivateMethod(panel, "Missing").has_value());
  // The call itself succeeds; it is the std::string result that cannot be read as int.
  EXPECT_THROW(X::ReflectionCallPrivateMethod<int>(panel, "Title", std::string("a"), 1), std::bad_any_cast);
  // Here the count fits but the first argument is an int where Title takes a string.
  EXPECT_THROW(X::ReflectionCallPrivateMethod(panel, "Title", 1, 1), std::bad_any_cast);
  // Title has no overloads, so it is chosen despite the missing arguments and the count is refused
  // on the call.
  EXPECT_THROW(X::ReflectionCallPrivateMethod(panel, "Title"), std::invalid_argument);

  // Through the declared type: a ShopPanel reaches the private methods its base describes.
  ShopPanel shop;
  X::ReflectionCallPrivateMethod(shop, "Refresh", 2);
  EXPECT_EQ(shop.refreshes, 2);
}

TEST(ReflectionRegistryTest, RunTimeTypesAndValues) {
  // Asks for ShopPanel first, so that it is described before OfObject looks for the run-time type
  // of a Panel reference.
  TypeRegistry::Of<ShopPanel>();
  ShopPanel shop;
  const Panel& asBase = shop;
  EXPECT_EQ(TypeRegistry::OfObject(asBase), &TypeRegistry::Of<ShopPanel>());
  EXPECT_EQ(TypeRegistry::Of<ShopPanel>().fullName(), "reflection_test.ShopPanel");
  EXPECT_TRUE(TypeRegistry::Of<ShopPanel>().IsAssignableTo(TypeRegistry::Of<Panel>()));
  EXPECT_FALSE(TypeRegistry::Of<Panel>().IsAssignableTo(TypeRegistry::Of<ShopPanel>()));

  // The field belongs to Panel and is found through the derived type. Ignoring case has to be
  // requested; the same search without it finds nothing further down.
  auto field = TypeRegistry::Of<ShopPanel>().FindField(&shop, "REFRESHES", {.ignoreCase = true});
  ASSERT_TRUE(field);
  field.member->SetValue(field.object, std::any(7));
  EXPECT_EQ(shop.refreshes, 7);
  EXPECT_EQ(std::any_cast<int>(field.member->GetValue(field.object)), 7);
  // The value must hold the field's exact type: a double is not converted to int.
  EXPECT_THROW(field.member->SetValue(field.object, std::any(7.0)), std::bad_any_cast);
  EXPECT_FALSE(TypeRegistry::Of<ShopPanel>().FindField(&shop, "REFRESHES"));

  EXPECT_EQ(std::any_cast<int>(TypeRegistry::Of<int>().DefaultValue()), 0);
  // A class such as Panel yields an empty value here, while int yields 0.
  EXPECT_FALSE(TypeRegistry::Of<Panel>().DefaultValue().has_value());
}

}  // namespace reflection_test
