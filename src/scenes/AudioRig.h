#pragma once

class GameObject;

// The audio controller with its four channels and five clip lists. Both scenes hold
// one, so either can start the app; the first one made is kept across loads and
// later copies remove themselves.
GameObject* BuildAudioController();
