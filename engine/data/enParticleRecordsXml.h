// The "ParticleRecords" element of a settings profile: reading it into the particle record table and writing it.
#pragma once

class enXmlNode;
class enBroker;
struct enParticleRecord;

class enParticleRecordsXml {
public:
    /// Reads every "ParticleRecord" child into the table; the first record that fails ends the reading with
    /// false (records read before it stay) and, when `stoppedAt` is given, is put there. Prints nothing.
    static bool read(const enXmlNode* element, const enXmlNode** stoppedAt = nullptr);
    /// One record, added to the table or overwriting the record of the same name.
    static bool readRecord(const enXmlNode* element);
    /// Stores one property in the temporary broker; false when it has none of the accepted forms.
    static bool readValue(const enXmlNode* property, enBroker& broker);
    /// A new "ParticleRecords" element of the whole table in table order, or null when the table is empty.
    static enXmlNode* write();
    static enXmlNode* writeRecord(const enParticleRecord& record);
};
