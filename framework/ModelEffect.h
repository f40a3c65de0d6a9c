// An effect played on an actor's model through the host's entity manager.
#pragma once

class IActor;
class IEntityMgr;
class IGlintry;

// Plays the effect file once at the point over the actor's head. The effect
// is made only when the actor has a model and both services are there, so
// none is left without an owner; the entity manager takes it. False when
// nothing was played.
bool PlayModelEffect(IGlintry* effects, IEntityMgr* entities, IActor* actor, const char* file);
