#pragma once
// The one place enemies find the player they fight. Until the player's controller exists as a
// class of its own, the player is the character on the object tagged "Player"; when it does, this
// becomes Singleton<PlayerController>::Instance().
class BaseCharacter;

// The player of the loaded scene, or null when the scene has none.
BaseCharacter* PlayerOfScene();
