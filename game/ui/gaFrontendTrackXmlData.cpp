// gaFrontendTrackXmlData: eighteen properties in the file's order.
#include "game/ui/gaFrontendTrackXmlData.h"

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/ui/gaFrontendXmlFields.h"

// Carries a race record to and from an XML node, matching values by property name. writeFields()
// and readFields() repeat the same eighteen names, so a name changed in one must be changed in the
// other, and files written earlier stop matching it.
gaFrontendTrackXmlData::gaFrontendTrackXmlData() : enXmlData("gaFrontendTrackXmlData") {}

enXmlNode* gaFrontendTrackXmlData::writeFields() const {
    // The node is allocated here and handed to the caller; the list merely fills it.
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    list.writeInt("Track ID", trackId);
    // Stored as text, which gaReadNameField() turns back into a name on reading.
    list.writeNameText("Track Name", trackName);
    list.writeBool("Reversed", reversed);
    list.writeInt("Num Laps", numLaps);
    list.writeInt("Distance", distance);
    list.writeFloat("Difficulty Easy", difficultyEasy);
    list.writeFloat("Difficulty Medium", difficultyMedium);
    list.writeFloat("Difficulty Hard", difficultyHard);
    list.writeInt("Race Era", raceEra);
    list.writeInt("Race ID", raceId);
    list.writeInt("Initial Time", initialTime);
    list.writeInt("Added Checkpoint Time", addedCheckpointTime);
    list.writeInt("Initial Time Drift", initialTimeDrift);
    list.writeInt("Added Checkpoint Time Drift", addedCheckpointTimeDrift);
    list.writeBool("Traffic", traffic);
    list.writeInt("Position To Progress", positionToProgress);
    list.writeBool("Remove Traffic", removeTraffic);
    list.writeBool("Force Original Track", forceOriginalTrack);
    return node;
}

void gaFrontendTrackXmlData::readFields(const enXmlNode* element) {
    // The cast is needed because the property list takes a mutable node; this method makes read
    // calls alone through it.
    enPropertyList list(const_cast<enXmlNode*>(element));
    list.readInt("Track ID", trackId);
    // Clears the name when the property is missing, so a reused record does not keep the previous
    // race's track name.
    gaReadNameField(list, "Track Name", trackName);
    list.readBool("Reversed", reversed);
    list.readInt("Num Laps", numLaps);
    list.readInt("Distance", distance);
    list.readFloat("Difficulty Easy", difficultyEasy);
    list.readFloat("Difficulty Medium", difficultyMedium);
    list.readFloat("Difficulty Hard", difficultyHard);
    list.readInt("Race Era", raceEra);
    list.readInt("Race ID", raceId);
    list.readInt("Initial Time", initialTime);
    list.readInt("Added Checkpoint Time", addedCheckpointTime);
    list.readInt("Initial Time Drift", initialTimeDrift);
    list.readInt("Added Checkpoint Time Drift", addedCheckpointTimeDrift);
    list.readBool("Traffic", traffic);
    list.readInt("Position To Progress", positionToProgress);
    list.readBool("Remove Traffic", removeTraffic);
    list.readBool("Force Original Track", forceOriginalTrack);
}
