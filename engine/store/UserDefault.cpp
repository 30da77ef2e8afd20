#include "engine/store/UserDefault.h"

#include <unistd.h>

#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/store/StoreBackend.h"

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kFileName = "UserDefault.sqlite";

std::unique_ptr<UserDefault>& shared() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

UserDefault::CannotSaveListener& cannotSaveListener() {
    static UserDefault::CannotSaveListener listener;
    return listener;
}

int clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void UserDefault::setCannotSaveListener(CannotSaveListener listener) {
    cannotSaveListener() = std::move(listener);
    UserDefault* store = shared().get();
    if (store && !store->isPersistent() && cannotSaveListener())
        cannotSaveListener()(store->cannotSaveReason());
}

UserDefault* UserDefault::getInstance() {
    if (!shared())
        shared().reset(new UserDefault(defaultFilePath()));
    return shared().get();
}

void UserDefault::destroyInstance() {
    shared().reset();
}

UserDefault* UserDefault::openAt(const std::string& filePath) {
    shared().reset();
    shared().reset(new UserDefault(filePath));
    return shared().get();
}

std::string UserDefault::defaultFilePath() {
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

UserDefault::UserDefault(std::string filePath) : path_(std::move(filePath)) {
    backend_ = openStoreBackend(path_, [](const std::string& reason) {
        if (cannotSaveListener())
            cannotSaveListener()(reason);
    });
}

UserDefault::~UserDefault() = default;

UserDefault::Mode UserDefault::mode() const {
    return backend_->mode();
}

const std::string& UserDefault::cannotSaveReason() const {
    return backend_->cannotSaveReason();
}

std::string UserDefault::integrityCheck() {
    return backend_->integrityCheck();
}

bool UserDefault::snapshot() {
    if (batchDepth_ > 0) {
        if (isPersistent())
            ENGINE_LOGE(kTag, "no snapshot of %s inside a batch", path_.c_str());
        return false;
    }
    return backend_->snapshot();
}

#ifdef PLUMVALE_FAULT_POINTS
namespace {

long long& stopAtStep() {
    static long long n = 0;
    return n;
}
long long& stepsTaken() {
    static long long n = 0;
    return n;
}

}  // namespace

void UserDefault::stopBeforeStep(long long n) {
    stopAtStep() = n;
    stepsTaken() = 0;
}

long long UserDefault::steps() {
    return stepsTaken();
}
#endif

namespace {

// One step of the store (a write, a batch's commit); where a test build may stop the process.
void step() {
#ifdef PLUMVALE_FAULT_POINTS
    if (++stepsTaken() == stopAtStep())
        _exit(UserDefault::kFaultExitStatus);
#endif
}

}  // namespace

WriteAnswer UserDefault::writeWithRecovery(const char* key, const char* what, const Value* value) {
    lastWriteOk_ = false;
    if (!key) {
        ENGINE_LOGE(kTag, "%s without a key ignored", what);
        return WriteAnswer::Refused;
    }
    if (batchDepth_ > 0) {
        // One refused write dooms the batch: nothing more is staged on a transaction that can
        // only roll back.
        if (!batchBegun_ || batchRefused_)
            return WriteAnswer::Refused;
        step();
        batchWrote_ = true;
        if (!backend_->stage(key, what, value)) {
            batchRefused_ = true;
            return WriteAnswer::Refused;
        }
        // Kept in memory for this session, or nothing at all: the batch answers Refused too.
        if (!isPersistent())
            return WriteAnswer::Refused;
        lastWriteOk_ = true;
        return WriteAnswer::Staged;
    }
    step();
    WriteAnswer answer = backend_->write(key, what, value);
    lastWriteOk_ = answer.saved();
    return answer;
}

UserDefault::Batch::Batch(UserDefault* store) : store_(store) {
    if (store_)
        store_->beginBatch();
}

UserDefault::Batch::~Batch() {
    if (store_ && !ended_)
        static_cast<void>(store_->endBatch(false));
}

WriteAnswer UserDefault::Batch::commit() {
    if (!store_ || ended_)
        return WriteAnswer::Refused;
    ended_ = true;
    return store_->endBatch(true);
}

void UserDefault::beginBatch() {
    if (batchDepth_++ > 0)
        return;
    batchRefused_ = false;
    batchWrote_ = false;
    batchBegun_ = backend_->begin();
}

WriteAnswer UserDefault::endBatch(bool commit) {
    if (batchDepth_ == 0)
        return WriteAnswer::Refused;
    if (!commit)
        batchRefused_ = true;
    if (--batchDepth_ > 0)
        return batchRefused_ || !batchBegun_ ? WriteAnswer::Refused : WriteAnswer::Staged;
    if (!batchBegun_)
        return WriteAnswer::Refused;
    batchBegun_ = false;
    if (!batchRefused_ && batchWrote_)
        step();
    StoreBackend::BatchEnd end = backend_->finish(!batchRefused_);
    if (end == StoreBackend::BatchEnd::Damaged)
        return WriteAnswer::Refused;
    lastWriteOk_ = end == StoreBackend::BatchEnd::Committed && isPersistent();
    return lastWriteOk_ ? WriteAnswer::Saved : WriteAnswer::Refused;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    int64_t value = 0;
    if (!key || !backend_->readInteger(key, &value))
        return defaultValue;
    return clampToInt(value);
}

WriteAnswer UserDefault::setIntegerForKey(const char* key, int value) {
    Value v = static_cast<int64_t>(value);
    return writeWithRecovery(key, "integer", &v);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string value;
    if (!key || !backend_->readString(key, &value))
        return defaultValue;
    return value;
}

WriteAnswer UserDefault::setStringForKey(const char* key, const std::string& value) {
    Value v = value;
    return writeWithRecovery(key, "text", &v);
}

bool UserDefault::hasKey(const char* key) {
    return key && backend_->has(key);
}

WriteAnswer UserDefault::deleteValueForKey(const char* key) {
    return writeWithRecovery(key, "erase", nullptr);
}

std::map<std::string, UserDefault::Value> UserDefault::allRecords() {
    return backend_->all();
}

void UserDefault::setDurability(Durability durability) {
    backend_->setDurability(durability);
}

UserDefault::Durability UserDefault::durability() {
    return backend_->durability();
}

}  // namespace engine
