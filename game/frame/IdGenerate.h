#pragma once

#include <memory>
#include <string>

namespace game {

/// Where the equipment identity counter lives between runs. The save fills this in (it keeps the last
/// identity handed out), so that identities stay unique across runs; without a store they are unique for
/// the run only.
class IdCounterStore {
public:
    virtual ~IdCounterStore() = default;
    /// The last identity handed out, 0 for a new player.
    virtual int LoadIdCounter() = 0;
    /// Called after every new identity, with it.
    virtual void StoreIdCounter(int value) = 0;
};

/// Run-unique object ids and equipment identities. Neither comes from the clock: object ids count from 1
/// for each run; equipment identities count on from the stored counter.
class IdGenerate {
public:
    /// 1, 2, 3 ... for the run; never reset.
    static int GenerateGameId();
    /// A new equipment identity, one above the last handed out (in this run or, with a store, ever).
    static int GenerateId();
    /// A random identity in the standard hyphenated 36-character form, "-", and a run-unique sequence number.
    static std::string GetOnlyIdWithGuidAndTime();

    /// Sets the counter's store; its value is read now. The store is held weakly: it belongs to the save.
    static void SetCounterStore(std::weak_ptr<IdCounterStore> store);
    /// Makes sure no identity up to `id` is handed out again (for items the save already holds).
    static void ReserveUpTo(int id);
};

}  // namespace game
