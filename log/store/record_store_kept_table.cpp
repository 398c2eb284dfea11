// The table a RecordStore keeps between opens: its database image, its save,
// and the cursor and the reads of the open table.
#include <algorithm>
#include <numeric>
#include <utility>

#include "core/file_names.h"
#include "core/safe_file.h"
#include "log/store/record_store.h"
#include "log/store/record_store_impl.h"

namespace paylog {

WriteOutcome writeSealedFile(const std::filesystem::path& file, const std::string& sealed,
                             const std::shared_ptr<FileLayer>& files) {
    if (sealed.size() > kMaxLogFileBytes)
        return {{StoreStatus::TooLarge, "\"" + utf8Path(file) + "\" would be larger than any log"}};
    const SaveResult saved = saveFile(file, sealed, files);
    if (saved.ok) return {{}, true};
    return {fileError(saved.error, FileAction::Write, saved.detail), saved.replaced};
}

std::optional<FileIdentity> identityOfWritten(const std::filesystem::path& file,
                                              const std::string& sealed) {
    std::optional<FileIdentity> found = identifyFile(file);
    if (found && !endsWithChecksumOf(sealed, *found)) found.reset();
    return found;
}

StoreResult noImage() {
    return {StoreStatus::IoError, "the database image could not be made (out of memory)"};
}

namespace {

std::vector<const Record*> inStoredOrder(const std::vector<Record>& records) {
    std::vector<const Record*> order;
    order.reserve(records.size());
    for (const Record& record : records) order.push_back(&record);
    return order;
}

}  // namespace

std::string_view RecordStore::Impl::imageBytes() {
    if (!image.isOpen()) {
        if (!image.build(table.fields, inStoredOrder(table.records), secondTable()).empty())
            return {};
        positions.resize(table.records.size());
        std::iota(positions.begin(), positions.end(), int64_t{1});
    }
    return image.bytes();
}

WriteOutcome RecordStore::Impl::save() {
    const std::string_view bytes = imageBytes();
    if (bytes.empty()) return {noImage()};
    const std::string sealed = encodeLogFile(bytes, protection, second.has_value());
    WriteOutcome outcome = writeSealedFile(file, sealed, files);
    if (outcome.replaced) identity = identityOfWritten(file, sealed);
    return outcome;
}

bool RecordStore::Impl::takeSortedCopy(const std::filesystem::path& at,
                                       const std::optional<FileIdentity>& found) {
    if (!found || !sortedCopy || !identity || sortedCopy->written != *found ||
        sortedCopy->source != *identity)
        return false;
    std::vector<Record> sorted;
    sorted.reserve(table.records.size());
    for (const size_t i : sortedCopy->order) sorted.push_back(std::move(table.records[i]));
    table.records = std::move(sorted);
    positions = std::move(sortedCopy->positions);
    image = std::move(sortedCopy->image);
    file = at;
    identity = found;
    sortedCopy.reset();
    return true;
}

int32_t RecordStore::recordCount() const {
    return impl_->open ? static_cast<int32_t>(impl_->table.records.size()) : 0;
}

void RecordStore::skipRecord() {
    if (impl_->open && impl_->cursor < impl_->table.records.size()) ++impl_->cursor;
}

void RecordStore::goToLastRecord() {
    if (!impl_->open) return;
    const size_t count = impl_->table.records.size();
    impl_->cursor = count == 0 ? 0 : count - 1;
}

void RecordStore::goToRecord(int32_t index) {
    if (!impl_->open) return;
    impl_->cursor = std::min(static_cast<size_t>(std::max(index, 0)), impl_->table.records.size());
}

int32_t RecordStore::recordIndex() const {
    return impl_->open ? static_cast<int32_t>(impl_->cursor) : 0;
}

bool RecordStore::atEnd() const {
    return !impl_->open || impl_->cursor >= impl_->table.records.size();
}

std::optional<FieldValue> RecordStore::readField(TextView name) const {
    if (!impl_->open) return std::nullopt;
    const auto position = fieldPosition(impl_->table.fields, name);
    if (!position) return std::nullopt;
    return impl_->valueAt(*position);
}

std::optional<FieldValue> RecordStore::readField(int32_t number) const {
    if (!impl_->open || number < 1 || static_cast<size_t>(number) > impl_->table.fields.size()) {
        return std::nullopt;
    }
    return impl_->valueAt(static_cast<size_t>(number - 1));
}

DateTime RecordStore::readDate(TextView name) const {
    const auto value = readField(name);
    return value && std::holds_alternative<DateTime>(*value) ? std::get<DateTime>(*value)
                                                             : DateTime{0};
}

int32_t RecordStore::readInt(TextView name) const {
    const auto value = readField(name);
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : 0;
}

Text RecordStore::readText(TextView name) const {
    auto value = readField(name);
    return value && std::holds_alternative<Text>(*value) ? std::get<Text>(std::move(*value))
                                                         : Text();
}

const std::vector<FieldInfo>& RecordStore::fields() const {
    static const std::vector<FieldInfo> kNone;
    return impl_->open ? impl_->table.fields : kNone;
}

const TableData* RecordStore::secondTable() const {
    return impl_->open ? impl_->secondTable() : nullptr;
}

}  // namespace paylog
