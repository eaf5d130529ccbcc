// mdlGenContent: the list of generated models with their names and files, and the files' bytes.
#include "tools/modelgen/mdlGenContent.h"

#include <cstdio>

#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenCarVariants.h"

#include <string_view>

const char* const kMdlGenTrackDir = "sampletrack";
const char* const kMdlGenTrackModel = "sampletrack";
const char* const kMdlGenCarName = "samplecar";

std::vector<mdlGenModel> mdlGenModels() {
    std::vector<mdlGenModel> out;
    out.push_back({"Course\\sampletrack\\sampletrack", "all/graphics/course/sampletrack/sampletrack.dx", mdlGenTrack()});
    out.push_back({"vehicles\\samplecar\\car", "all/graphics/vehicles/samplecar/car.dx", mdlGenCar()});
    out.push_back({"vehicles\\samplecar\\police", "all/graphics/vehicles/samplecar/police.dx", mdlGenCar(1.0f, 1.0f, 1.0f, true)});
    out.push_back({"vehicles\\samplecar\\wheel", "all/graphics/vehicles/samplecar/wheel.dx", mdlGenWheel()});
    out.push_back({"demo\\crate", "all/graphics/demo/crate.dx", mdlGenCrate()});
    out.push_back({"demo\\drum", "all/graphics/demo/drum.dx", mdlGenDrum()});
    out.push_back({"Misc\\cactus\\cactus", "all/graphics/misc/cactus/cactus.dx", mdlGenCactus()});
    out.push_back({"Misc\\barrel\\barrel", "all/graphics/misc/barrel/barrel.dx", mdlGenBarrel()});
    mdlGenFunObjectModels(out);
    out.push_back({"Course\\sampletrack\\flag", "all/graphics/course/sampletrack/flag.dx", mdlGenFlag()});
    out.push_back({"Course\\sampletrack\\flagwave", "all/graphics/course/sampletrack/flagwave.dx", mdlGenFlagWave()});
    out.push_back({"Course\\sampletrack\\wall", "all/graphics/course/sampletrack/wall.dx", mdlGenWall()});
    out.push_back({"Course\\sampletrack\\kerb", "all/graphics/course/sampletrack/kerb.dx", mdlGenKerb()});
    out.push_back({"Course\\sampletrack\\skydome", "all/graphics/course/sampletrack/skydome.dx", mdlGenSkyDome()});
    // The race's sky, carried over the camera by the sky behaviour: 700 m, sized again to the view distance.
    out.push_back({"Misc\\Sky\\samplesky", "all/graphics/misc/sky/samplesky.dx", mdlGenSkyDome(700.0f, "samplesky")});
    // The wheel type "vehicles\\samplecar" names these as its "\\axe" and "\\spring".
    out.push_back({"vehicles\\samplecar\\axe", "all/graphics/vehicles/samplecar/axe.dx", mdlGenAxle()});
    out.push_back({"vehicles\\samplecar\\spring", "all/graphics/vehicles/samplecar/spring.dx", mdlGenSpring()});
    // The showroom's car is the sample car again under the front end's name for car row 2, with its cover
    // for a locked car and a trophy for the cup stand.
    out.push_back({"vehicles\\crazybug\\car", "all/graphics/vehicles/crazybug/car.dx", mdlGenCar()});
    out.push_back({"vehicles\\crazybug\\wheel", "all/graphics/vehicles/crazybug/wheel.dx", mdlGenWheel()});
    out.push_back({"vehicles\\crazybug\\axe", "all/graphics/vehicles/crazybug/axe.dx", mdlGenAxle()});
    out.push_back({"vehicles\\crazybug\\spring", "all/graphics/vehicles/crazybug/spring.dx", mdlGenSpring()});
    out.push_back({"vehicles\\cloth\\cloth", "all/graphics/vehicles/cloth/cloth.dx", mdlGenCarCloth()});
    out.push_back({"trophies\\gold\\trophy", "all/graphics/trophies/gold/trophy.dx", mdlGenTrophy()});
    // The trophy cabinet's models, trophy00 to trophy30 and trophy31 for one not yet won.
    for (int n = 0; n <= kMdlGenTrophyNotWon; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "trophy%02d", n);
        out.push_back({std::string("frontend\\trophies\\") + file, std::string("all/graphics/frontend/trophies/") + file + ".dx", mdlGenCabinetTrophy(n)});
    }
    // The other front-end cars and the police cars: the sample car's parts in each variant's proportions.
    for (const mdlGenCarVariant& v : kMdlGenCarVariants) {
        const std::string name = std::string("vehicles\\") + v.folder + "\\";
        const std::string path = std::string("all/graphics/vehicles/") + v.folder + "/";
        const bool police = std::string_view(v.name).starts_with("CopCar");  // with the roof lamps
        out.push_back({name + "car", path + "car.dx", mdlGenCar(v.scaleX, v.scaleY, v.scaleZ, police)});
        out.push_back({name + "wheel", path + "wheel.dx", mdlGenWheel(v.wheelRadius, v.wheelHalfWidth)});
        out.push_back({name + "axe", path + "axe.dx", mdlGenAxle()});
        out.push_back({name + "spring", path + "spring.dx", mdlGenSpring()});
    }
    // The editors' marker cursor model: the crate's shape under the marker's name.
    out.push_back({"markers\\green_marker", "all/graphics/markers/green_marker.dx", mdlGenCrate()});
    out.push_back({"markers\\purple_marker", "all/graphics/markers/purple_marker.dx", mdlGenPurpleMarker()});
    // The sample car under a "complete" name, the model that the model renamer test turns into "car".
    out.push_back({"vehicles\\samplecar\\complete", "all/graphics/vehicles/samplecar/complete.dx", mdlGenCar()});
    mdlGenAddMoverModels(out);
    return out;
}

std::vector<mdlGenFile> mdlGenMakeContent() {
    std::vector<mdlGenFile> out;
    for (const mdlGenModel& m : mdlGenModels()) {
        out.push_back({m.path, mdlWriteModelFile(m.model)});
        // Beside each model its source description, which the editors list by name.
        const std::string gxm = m.path.substr(0, m.path.size() - 3) + ".gxm";
        const std::string text = "Model source: " + m.name + "\n";
        out.push_back({gxm, std::vector<uint8_t>(text.begin(), text.end())});
    }
    const std::string scene = mdlGenSceneText();
    out.push_back({"pc/scenes/sampletrack.xml", std::vector<uint8_t>(scene.begin(), scene.end())});
    return out;
}
