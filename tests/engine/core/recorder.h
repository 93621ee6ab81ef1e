/*
 * Lets tests compare callback order as plain strings: each override appends an entry such as
 * "P.awake" to one list, so calls from several components stand in the order they happened.
 */
#pragma once
// A behaviour that writes every lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> calls;
    void add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
};

class Recorder : public engine::Component {
public:
    // Keeps a reference, so the journal must outlive the component up to its onDestroy.
    Recorder(Journal& j, std::string name) : journal(j), who(std::move(name)) {}
    Journal& journal;
    std::string who;
    void awake() override { journal.add(who, "awake"); }
    void onEnable() override { journal.add(who, "enable"); }
    void start() override { journal.add(who, "start"); }
    void update() override { journal.add(who, "update"); }
    void lateUpdate() override { journal.add(who, "late"); }
    void onDisable() override { journal.add(who, "disable"); }
    void onDestroy() override { journal.add(who, "destroy"); }
};

}  // namespace enginetest
