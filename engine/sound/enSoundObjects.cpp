// Sound objects: registration with the sound manager for the object's whole life.
#include "engine/sound/enSoundObjects.h"

#include "engine/sound/enSoundManager.h"

enSoundEmitter::enSoundEmitter() { enSoundManager::instance().addEmitter(this); }
enSoundEmitter::~enSoundEmitter() { enSoundManager::instance().removeEmitter(this); }

enEngineSound::enEngineSound() { enSoundManager::instance().addEngineSound(this); }
enEngineSound::~enEngineSound() { enSoundManager::instance().removeEngineSound(this); }

enSoundGroup::enSoundGroup() { enSoundManager::instance().addGroup(this); }
enSoundGroup::~enSoundGroup() { enSoundManager::instance().removeGroup(this); }
