// The behaviour and data-record registries: first match by class name, fresh instances, and unknown names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"

namespace {
// Checks that the two registries build objects from a class name by looking up a prototype and
// calling its create(). The registries are singletons that take the prototypes handed to add(), so
// each test clears them before use and again at its end. An object that create() returns belongs
// to the caller and outlives the registry's contents.
struct Counter : enAI {
    Counter() : enAI("enTestCounterAI") {}
    enAI* create() const override { return new Counter(); }
    int step = 1;  // a setting: create answers the constructor default, not a changed value
};

struct Record : enXmlData {
    Record() : enXmlData("enTestRecord") {}
    enXmlData* create() const override { return new Record(); }
    enXmlData* clone() const override { return new Record(*this); }
};
}  // namespace

TEST(enAIRegistry, CreateAnswersAFreshInstanceWithTheConstructorDefaults) {
    enAIRegistry& registry = enAIRegistry::instance();
    registry.clear();
    auto* prototype = new Counter();
    // Changed after construction, to tell a new object from a copy: create() must give step 1, not
    // 9.
    prototype->step = 9;
    registry.add(prototype);
    std::unique_ptr<enAI> made(registry.create(enName("ENTESTCOUNTERAI")));  // names ignore case
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made.get(), prototype);
    EXPECT_EQ(static_cast<Counter*>(made.get())->step, 1);
    // The prototype pointer must not be used after this, while the created object is still valid.
    registry.clear();
    EXPECT_EQ(registry.findPrototype(enName("enTestCounterAI")), nullptr);
}

TEST(enRegistries, UnknownClassNamesGiveAMessageAndNull) {
    enAIRegistry::instance().clear();
    enXmlDataRegistry::instance().clear();
    enXmlDataRegistry::instance().add(new Record());
    // Both failing calls have to fall between the start of the capture and its end, since their
    // messages are compared as one text in call order.
    testing::internal::CaptureStdout();
    // This registry is empty while the other holds an unrelated class, so a miss is tried both
    // with and without entries to search.
    enAI* behaviour = enAIRegistry::instance().create(enName("gaNoSuchBehaviour"));
    enXmlData* record = enXmlDataRegistry::instance().create(enName("gaNoSuchRecord"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(behaviour, nullptr);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(out,
              "enAIRegistry: no behaviour class \"gaNoSuchBehaviour\" is registered\n"
              "enXmlDataRegistry: no data-record class \"gaNoSuchRecord\" is registered\n");
    EXPECT_EQ(enAIRegistry::instance().findPrototype(enName("gaNoSuchBehaviour")), nullptr) << "a lookup is silent";
    // A failed request leaves the registry usable for the names it does hold.
    std::unique_ptr<enXmlData> known(enXmlDataRegistry::instance().create(enName("enTestRecord")));
    EXPECT_NE(known, nullptr);
    enXmlDataRegistry::instance().clear();
}
