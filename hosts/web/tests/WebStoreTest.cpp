// The web store and transport in a real browser. Phase "write" saves records through every kind
// of write and batch and reports; the harness then kills the browser outright and starts it
// again on the same profile for phase "read", which checks that every write that answered Saved
// is there and nothing of an abandoned or refused batch is. Phase "net" fetches from the serving
// page's own origin. Each check is reported to the page (Module.onCheck), which posts it to the
// harness's server.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/store/UserDefault.h"

using engine::UserDefault;
using engine::WriteAnswer;

// UTF8ToString turns each pointer into a JavaScript string and stops at the first NUL, so text
// after a NUL never reaches the page. The !! makes the int a true JavaScript boolean for onCheck.
EM_JS(void, report_check, (const char* name, int ok, const char* detail),
      { Module.onCheck(UTF8ToString(name), !!ok, UTF8ToString(detail)); });
EM_JS(void, report_done, (), { Module.onDone(); });
EM_JS(void, report_measure, (const char* name, double value, const char* unit),
      { Module.onMeasure(UTF8ToString(name), value, UTF8ToString(unit)); });

namespace {

// The write and read phases must use the same path, because the second looks for what the first
// left in the browser profile.
constexpr const char* kStorePath = "/plumvale/UserDefault.sqlite";
// Text as the game writes it, with bytes a careless bridge would mangle.
const std::string kText = std::string("Edo \xE5\x86\x86 farm, line 1\nline 2 \"quoted\"\0tail", 35);

// A failed check is only reported and the phase carries on, so later checks may fail as a
// consequence of an earlier one. The detail is sent whether the check passed or not.
void check(const char* name, bool ok, const std::string& detail = "") {
    report_check(name, ok, detail.c_str());
}

// Leaves exactly eight records for phaseRead to count: gamescore_file, farm_name, total_a,
// total_b, nested_outer, nested_inner, numeric_text and last_before_kill. Adding or removing a
// saved key here changes the count expected there.
void phaseWrite() {
    UserDefault* store = UserDefault::openAt(kStorePath);
    check("a fresh browser profile opens a persistent, empty store",
          store->isPersistent() && store->allRecords().empty(), store->cannotSaveReason());

    check("a single integer write answers Saved",
          store->setIntegerForKey("gamescore_file", 1234) == WriteAnswer::Saved);
    check("a single text write answers Saved",
          store->setStringForKey("farm_name", kText) == WriteAnswer::Saved);
    // The && fixes the order: the erase runs only once the write has answered Saved, so the final
    // hasKey speaks of a record that did exist.
    check("an erase after a write answers Saved",
          store->setIntegerForKey("gone", 5) == WriteAnswer::Saved &&
              store->deleteValueForKey("gone") == WriteAnswer::Saved && !store->hasKey("gone"));

    {
        // The block sets the batch's lifetime. While it is open the store's setters answer Staged
        // instead of Saved, and the answer that counts comes from commit().
        UserDefault::Batch batch(store);
        bool staged = store->setIntegerForKey("total_a", 10) == WriteAnswer::Staged &&
                      store->setIntegerForKey("total_b", 20) == WriteAnswer::Staged;
        // Read before the commit, so the 10 can only come from the staged write.
        bool seen = store->getIntegerForKey("total_a") == 10;
        check("writes inside a batch answer Staged and are read back inside it", staged && seen);
        check("a committed batch answers Saved", batch.commit() == WriteAnswer::Saved);
    }
    {
        // This batch leaves its block without a commit, which is what abandons it. It stages both
        // a new key and a change to an existing one, so the check below covers dropping the first
        // and going back from 999999 to 1234 for the second.
        UserDefault::Batch batch(store);
        static_cast<void>(store->setIntegerForKey("abandoned", 1));
        static_cast<void>(store->setIntegerForKey("gamescore_file", 999999));
    }
    check("an abandoned batch leaves the records as they were",
          !store->hasKey("abandoned") && store->getIntegerForKey("gamescore_file") == 1234);
    {
        UserDefault::Batch outer(store);
        static_cast<void>(store->setIntegerForKey("nested_outer", 1));
        // Starts as Refused, so the Staged expected below has to come from the joined commit.
        WriteAnswer inner = WriteAnswer::Refused;
        {
            // Opened while outer is still alive, so it joins that batch rather than starting a
            // save point of its own.
            UserDefault::Batch joined(store);
            static_cast<void>(store->setIntegerForKey("nested_inner", 2));
            inner = joined.commit();
        }
        // The inner answer is compared first, and outer.commit() runs only if it was Staged.
        // Otherwise outer is abandoned too, and the reopened store below lacks nested_inner.
        check("a joined batch answers Staged and its outermost one Saved",
              inner == WriteAnswer::Staged && outer.commit() == WriteAnswer::Saved);
    }
    // Conversion is checked both ways: the text "12abc" gives its leading digits, 12, and the
    // integer 1234 reads back as the text "1234".
    check("text that reads as a number converts as natively",
          store->setStringForKey("numeric_text", "12abc") == WriteAnswer::Saved &&
              store->getIntegerForKey("numeric_text") == 12 &&
              store->getStringForKey("gamescore_file") == "1234");

    // The same page opening the store afresh reads the browser's database, not the mirror.
    store = UserDefault::openAt(kStorePath);
    check("a store reopened in the same page reads every saved record",
          store->getIntegerForKey("gamescore_file") == 1234 &&
              store->getStringForKey("farm_name") == kText &&
              store->getIntegerForKey("total_b") == 20 &&
              store->getIntegerForKey("nested_inner") == 2 && !store->hasKey("abandoned"));

    // The last save point before the kill: the harness kills the browser once this is reported.
    {
        // Changes gamescore_file from 1234 to 4321 together with a new key, so phaseRead can tell
        // this save point from the earlier state and can see whether both halves arrived.
        UserDefault::Batch batch(store);
        static_cast<void>(store->setIntegerForKey("last_before_kill", 77));
        static_cast<void>(store->setIntegerForKey("gamescore_file", 4321));
        check("the save point just before the kill answers Saved",
              batch.commit() == WriteAnswer::Saved);
    }
}

// Needs the profile phaseWrite left behind. Its expected values are the last ones saved there, so
// the two functions have to change together.
void phaseRead() {
    UserDefault* store = UserDefault::openAt(kStorePath);
    check("after the kill the store opens persistent", store->isPersistent(),
          store->cannotSaveReason());
    check("every single write that answered Saved survived the kill",
          store->getStringForKey("farm_name") == kText && !store->hasKey("gone") &&
              store->getStringForKey("numeric_text") == "12abc");
    // Both records came from one batch, so finding only one of them would mean a torn save point.
    // The detail shows which score was found: 1234 would be the value from before the batch.
    check("the last save point before the kill survived whole",
          store->getIntegerForKey("last_before_kill") == 77 &&
              store->getIntegerForKey("gamescore_file") == 4321,
          std::to_string(store->getIntegerForKey("gamescore_file")));
    check("earlier batches survived and the abandoned one left nothing",
          store->getIntegerForKey("total_a") == 10 && store->getIntegerForKey("total_b") == 20 &&
              store->getIntegerForKey("nested_outer") == 1 && !store->hasKey("abandoned"));
    // The page put a record of a foreign shape in the database before this phase.
    check("a record of a foreign shape is skipped and the rest are read",
          !store->hasKey("foreign") && store->allRecords().size() == 8,
          std::to_string(store->allRecords().size()));
    // If such a key were cut at its NUL and read as gamescore_file, its value could take the place
    // of 4321.
    check("a record whose key holds a NUL is skipped, not read under the key before it",
          store->getIntegerForKey("gamescore_file") == 4321,
          std::to_string(store->getIntegerForKey("gamescore_file")));
    // Has to follow the count of eight records above, since it adds a ninth.
    check("writing after the kill still answers Saved",
          store->setIntegerForKey("after_kill", 1) == WriteAnswer::Saved);
}

// Sends one request and waits for its callback, which is the only place the three results are
// written. If no answer comes in time they keep what the caller had in them.
void fetchAndWait(const std::string& url, bool* succeeded, long* code, std::string* body) {
    auto* client = engine::HttpClient::getInstance();
    bool done = false;
    auto* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setResponseCallback(nullptr, [&](engine::HttpClient*, engine::HttpResponse* r) {
        *succeeded = r->isSucceed();
        *code = r->getResponseCode();
        // Copied by iterators rather than as a C string, so a NUL in the answer does not cut it
        // short.
        body->assign(r->getResponseData().begin(), r->getResponseData().end());
        // On failure the error text replaces the body, so the caller's check can report the reason
        // as its detail.
        if (!r->isSucceed())
            *body = r->getErrorBuffer();
        done = true;
    });
    client->send(request);
    // emscripten_sleep gives the browser's event loop a turn, without which Fetch could not make
    // progress. The limit counts the sleeps asked for, 500 of 10 ms, not the time measured. A
    // callback that has already run ends the loop before the first sleep.
    for (int waited = 0; !done && waited < 5000; waited += 10) {
        emscripten_sleep(10);
        engine::HttpClient::dispatchCompletions();
    }
}

// The origin comes without a trailing slash, as the paths added to it begin with one. The same
// three results serve all the fetches in turn.
void phaseNet(const std::string& origin) {
    bool ok = false;
    long code = 0;
    std::string body;
    fetchAndWait(origin + "/plumvale_timestamp.php", &ok, &code, &body);
    // find_first_not_of gives npos for a body of digits only, but also for an empty one, hence the
    // separate test for empty.
    check("the timestamp of the page's own origin arrives through Fetch",
          ok && code == 200 && !body.empty() && body.find_first_not_of("0123456789") == body.npos,
          body);
    fetchAndWait(origin + "/no_such_answer", &ok, &code, &body);
    check("a 404 is a failure with its status", !ok && code == 404, body);
    fetchAndWait("file:///etc/passwd", &ok, &code, &body);
    // The fetch before this one left 404 in code, so a 0 here also shows that the callback ran for
    // this request.
    check("a non-web address is refused without a transfer", !ok && code == 0, body);
    engine::HttpClient::destroyInstance();
}

// The page made the browser refuse a put of the key "refused_key" (a quota error) before this
// phase: a batch holding it and a single write of it answer Refused and keep nothing, and the
// store goes on saving everything else.
void phaseRefusedCommit() {
    UserDefault* store = UserDefault::openAt(kStorePath);
    check("the store opens persistent", store->isPersistent(), store->cannotSaveReason());
    check("a write before the refusal answers Saved",
          store->setIntegerForKey("before", 1) == WriteAnswer::Saved);
    // Starts as Saved, so a Refused below can only be the commit's own answer.
    WriteAnswer answer = WriteAnswer::Saved;
    {
        // Only one of the two keys is refused by the browser. The other would be accepted by
        // itself, so its absence afterwards shows that the batch is kept or dropped as a whole.
        UserDefault::Batch batch(store);
        static_cast<void>(store->setIntegerForKey("with_refused", 2));
        static_cast<void>(store->setStringForKey("refused_key", "x"));
        answer = batch.commit();
    }
    // lastWriteSucceeded() is asked here, before another write can change what it reports.
    check("a save point the browser refuses answers Refused and keeps none of its records",
          answer == WriteAnswer::Refused && !store->hasKey("with_refused") &&
              !store->hasKey("refused_key") && !store->lastWriteSucceeded());
    check("a single write the browser refuses answers Refused",
          store->setStringForKey("refused_key", "y") == WriteAnswer::Refused &&
              !store->hasKey("refused_key"));
    // The lambda is called on the spot and gives the batch a scope of its own, so it has ended
    // before the store is reopened.
    check("the next save point answers Saved", [&] {
        UserDefault::Batch batch(store);
        static_cast<void>(store->setIntegerForKey("after", 3));
        return batch.commit() == WriteAnswer::Saved;
    }());
    store = UserDefault::openAt(kStorePath);
    check("reopened, the store holds what was saved and nothing that was refused",
          store->getIntegerForKey("before") == 1 && store->getIntegerForKey("after") == 3 &&
              !store->hasKey("with_refused") && !store->hasKey("refused_key"));
}

// The page took IndexedDB away (as a browser's private mode or a refused storage permission
// does) before this phase.
void phaseNoDatabase() {
    std::string told;
    // Set before openAt, because the missing database is discovered while opening and the reason
    // is told then.
    UserDefault::setCannotSaveListener([&](const std::string& reason) { told = reason; });
    UserDefault* store = UserDefault::openAt(kStorePath);
    check("without the browser's database the store keeps records in memory and says why",
          store->isMemoryOnly() && !store->cannotSaveReason().empty() &&
              told == store->cannotSaveReason(),
          store->cannotSaveReason());
    bool refused = store->setIntegerForKey("coins", 5) == WriteAnswer::Refused;
    WriteAnswer batchAnswer = WriteAnswer::Saved;
    {
        UserDefault::Batch batch(store);
        static_cast<void>(store->setIntegerForKey("total", 6));
        batchAnswer = batch.commit();
    }
    // Refused here means not persisted: the values 5 and 6 stay readable in memory. In
    // phaseLockedElsewhere a refused write leaves the old value showing instead.
    check("every write then answers Refused, while the session still reads what it wrote",
          refused && batchAnswer == WriteAnswer::Refused && store->getIntegerForKey("coins") == 5 &&
              store->getIntegerForKey("total") == 6);
    // The listener holds a reference to the local told, so it is removed before that string goes
    // out of scope.
    UserDefault::setCannotSaveListener(nullptr);
}

// The page holds the store's lock, as a second tab of the game would, and saved "coins" = 42
// before this phase.
void phaseLockedElsewhere() {
    UserDefault* store = UserDefault::openAt(kStorePath);
    check("a store another tab holds opens read-only and says why",
          store->isReadOnly() && store->cannotSaveReason().find("another tab") != std::string::npos,
          store->cannotSaveReason());
    check("its records are shown", store->getIntegerForKey("coins") == 42);
    // Tries to replace the 42 the page saved, so the check below can tell a refused write from one
    // kept in memory.
    bool refused = store->setIntegerForKey("coins", 1) == WriteAnswer::Refused;
    WriteAnswer batchAnswer = WriteAnswer::Saved;
    {
        UserDefault::Batch batch(store);
        static_cast<void>(store->setIntegerForKey("total", 6));
        batchAnswer = batch.commit();
    }
    check("every write and save point is refused and changes nothing",
          refused && batchAnswer == WriteAnswer::Refused &&
              store->getIntegerForKey("coins") == 42 && !store->hasKey("total"));
}

// Not a test: times save points for scripts/web-bench.sh (medians, in the browser).
void phaseBench() {
    // A path of its own keeps the benchmark's records out of the store the other phases count and
    // compare.
    UserDefault* store = UserDefault::openAt("/plumvale/bench.sqlite");
    // Odd, so the sorted samples have a true middle: index 101 / 2 = 50 has 50 samples on either
    // side.
    constexpr int kRounds = 101;
    std::vector<double> batch, single;
    for (int i = 0; i < kRounds; ++i) {
        double start = emscripten_get_now();
        {
            // The inner block ends before the clock is read, so the time includes the batch's
            // destructor as well as its commit.
            UserDefault::Batch point(store);
            static_cast<void>(store->setIntegerForKey("gamescore_file", i));
            static_cast<void>(store->setIntegerForKey("gametotalscore_file", i * 2));
            static_cast<void>(store->setStringForKey("coins_on_field", std::string(200, 'c')));
            static_cast<void>(store->setIntegerForKey("level", i % 30));
            static_cast<void>(point.commit());
        }
        batch.push_back(emscripten_get_now() - start);
        start = emscripten_get_now();
        static_cast<void>(store->setIntegerForKey("single", i));
        single.push_back(emscripten_get_now() - start);
    }
    std::sort(batch.begin(), batch.end());
    std::sort(single.begin(), single.end());
    report_measure("save point of 4 records, median", batch[kRounds / 2], "ms");
    // 101 * 9 / 10 is 90 in integer arithmetic, so 90 of the 101 sorted samples come before this
    // one.
    report_measure("save point of 4 records, 90th percentile", batch[kRounds * 9 / 10], "ms");
    report_measure("single write, median", single[kRounds / 2], "ms");
    double start = emscripten_get_now();
    // Comes after the rounds so that there is something to read: the four keys of the batch and
    // "single", each overwritten every round rather than added to.
    store = UserDefault::openAt("/plumvale/bench.sqlite");
    report_measure("opening the store (reading every record)", emscripten_get_now() - start, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogMinPriority(engine::LogPriority::Warn);
    // Without an argument the phase is empty, matches no branch and is reported as a failed check.
    std::string phase = argc > 1 ? argv[1] : "";
    if (phase == "write")
        phaseWrite();
    else if (phase == "read")
        phaseRead();
    else if (phase == "refused")
        phaseRefusedCommit();
    else if (phase == "nodb")
        phaseNoDatabase();
    else if (phase == "locked")
        phaseLockedElsewhere();
    else if (phase == "bench")
        phaseBench();
    else if (phase == "net")
        phaseNet(argc > 2 ? argv[2] : "");
    else
        check("a known phase was asked for", false, phase);
    // Reached after every branch, an unknown phase included, so the page is told of the end
    // whatever the checks said. The exit code is 0 either way; results travel only through the
    // reports.
    report_done();
    return 0;
}
