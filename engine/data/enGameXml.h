// Settings profiles: the "Game" file with its "Broker" values and "ParticleRecords", the request that carries
// one through the deferred file queue, and the save modes that choose which values a save writes.
#pragma once
#include <cstdint>

#include "engine/core/enFileOutcome.h"
#include "engine/core/enName.h"
#include "engine/data/enFileRequest.h"

class enBroker;
class enBrokerValue;
class enXmlNode;

class enGameXml {
public:
    /// Applies a profile tree to the broker (replace: after the full engine reset, the values replace the
    /// broker's; else they are merged). A failing child leaves the children before it applied.
    static bool makeGame(const enXmlNode* tree, enName profile, bool replace);
    /// A new "Game" root with the selected broker values and, for mode 4, the particle records; null (with
    /// a line naming the key) when a selected value cannot be written. The caller owns it.
    static enXmlNode* makeTree(enName profile, int32_t mode);
    /// A new temporary broker of the element's values, each persistent as asked and in the file's group;
    /// null when the element is not "Broker" or any child fails.
    static enBroker* makeBroker(const enXmlNode* element, enName fileName, bool persistent);
};

class enBrokerXml {
public:
    /// Reads one property element into the broker, trying the types in the profile order.
    static bool readValue(const enXmlNode* child, enBroker& broker, bool persistent, enName group);
    /// A new "Broker" element of the values the mode selects, in key order; null with a line naming the
    /// key when a selected value has no element.
    static enXmlNode* write(const enBroker& broker, enName profile, int32_t mode);
    /// The value's property element with "SO" and "SPS", or null for an empty value or a record that
    /// writes nothing.
    static enXmlNode* writeValue(const enBrokerValue& value);
    /// Whether the save of that mode writes the value.
    static bool selects(const enBrokerValue& value, enName profile, int32_t mode);
};

class enGameXmlRequest : public enFileRequest {
public:
    enGameXmlRequest(enName profile, bool replace, bool binary)
        : profile(profile), replace(replace ? 1 : 0), binary(binary ? 1 : 0) {}

    /// Parses, applies with makeGame, then tells enGame the profile and whether it loaded.
    void dataArrived() override;
    void openFailed() override;
    void failed() override;
    void saved() override;

    /// Builds and queues the save of a profile (binary or text); false, with the old file kept, when the
    /// tree or its text cannot be made. The request belongs to the queue either way.
    static bool saveProfile(enGameXmlRequest* request, enName path, enName profile, int32_t mode, bool binary);
    /// Queues a "Game" file holding only the particle records, as text.
    static bool saveParticleRecords(enGameXmlRequest* request, enName path);

    enName profile;
    uint8_t replace;
    uint8_t binary;
    /// Told how the job ended, when someone asked (may be null).
    enFileOutcomePtr outcome;
};
