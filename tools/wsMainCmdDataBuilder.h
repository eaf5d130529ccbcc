// The Builder menu's data walk: converts the textures of the data tree, or checks its XML files,
// and logs what it counted.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/wsMainCmd.h"

/// The counters of one run (all reset at its start; the two walks of a full build add up).
struct wsDataBuilderCounts {
    int32_t folders = 0, files = 0, notApplicable = 0;
    int32_t models = 0, modelFailures = 0;
    int32_t textures = 0, textureFailures = 0;
    int32_t imageBanks = 0, imageBankFailures = 0;
    int32_t xmlPassed = 0, xmlFailed = 0;
};

class wsMainCmdDataBuilder : public wsMainCmd {
public:
    wsMainCmdDataBuilder(bool xmlCheck, bool modelPass)
        : wsMainCmd("wsMainCmdDataBuilder"), xmlCheck(xmlCheck), modelPass(modelPass) {}
    void execute() override;

    /// Visits the tree under the folder depth first, sub-folders by name between the files of their
    /// parent; file paths are lower-cased, folder paths kept. Folder links are not followed.
    static void walk(const std::string& folder, const std::function<void(const std::string&)>& onFolder,
                     const std::function<void(const std::string&)>& onFile);

    bool xmlCheck;
    bool modelPass;
    bool texturePass = true;
    bool deletePass = false;   // no menu command sets it
    std::string startFolder;   // empty: "data\\"
    wsDataBuilderCounts counts;

private:
    void buildFile(const std::string& path, bool modelStep);
    bool textureStep(const std::string& path);
    void xmlFile(const std::string& path);
    bool xmlTest(const std::string& path);
    void deleteFile(const std::string& path);
};
