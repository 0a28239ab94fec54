/*
 * Keeps the particle templates and the systems running from them. Loading decodes archive records
 * into a list of templates with a matching list of names; spawning copies one template into a new
 * system, places it and starts it. The manager holds the systems by shared pointer and gives out
 * handles with weak ones, so dropping a system from the list is enough to end it for its handles.
 * Its systems share one random generator.
 */
#include "particles/XParticles.h"

#include "shell/formats/Archive.h"

namespace tortivane {
namespace {

const char* const TemplateExtension = ".pss";
const char* const DontPaintName = "dontpaint";

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// --- handles -----------------------------------------------------------------------------

void TXParticleHandle::SetPosition(TPoint2 position) const {
    // The lock keeps the system in being until the call returns.
    if (const auto system = system_.lock()) system->Position = position;
}

void TXParticleHandle::Stop(bool clear) const {
    if (const auto system = system_.lock()) system->Stop(clear);
}

void TXParticleHandle::SetName(const std::string& name) const {
    if (const auto system = system_.lock()) system->Name = name;
}

void TXParticleHandle::Draw(TAsphyreCanvas& canvas, float dx, float dy) const {
    // The name is not looked at here, so a system called "dontpaint", which the manager's Draw
    // skips, can still be drawn through its handle.
    if (const auto system = system_.lock()) system->Draw(canvas, dx, dy);
}

// --- manager -----------------------------------------------------------------------------

TXParticleManager::TXParticleManager(TAsphyreCanvas& canvas, TAsphyreImage* particleImage)
    : Canvas(&canvas), ParticleImage(particleImage) {
    // Spawn stops at MaxSystems, so the list does not have to grow again.
    systems_.reserve(MaxSystems);
}

TXParticleManager::~TXParticleManager() { Clear(); }

int TXParticleManager::LoadAll(const TASDb& archive) {
    int loaded = 0;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const std::string& name = archive.Record(i).name;
        if (!EndsWith(name, TemplateExtension)) continue;
        LoadTemplate(archive, name);
        ++loaded;
    }
    return loaded;
}

int TXParticleManager::LoadTemplate(const TASDb& archive, const std::string& name) {
    std::vector<uint8_t> record;
    // After a failed read the decoder gets an empty record.
    if (!archive.ReadRecord(name, record)) record.clear();
    return AddTemplate(name, DecodeParticleRecord(record));
}

int TXParticleManager::AddTemplate(const std::string& name, const TXParticleParams& params) {
    templates_.push_back(params);
    // The two lists must grow together, since one index serves both. A second template of the same
    // name is added too, but a search by name finds the first.
    templateNames_.push_back(LowerAscii(name.substr(0, MaxNameLength)));
    return TemplateCount() - 1;
}

int TXParticleManager::IndexOfTemplate(const std::string& name) const {
    const std::string wanted = LowerAscii(name);
    for (size_t i = 0; i < templateNames_.size(); ++i)
        if (templateNames_[i] == wanted) return static_cast<int>(i);
    return -1;
}

TXParticleHandle TXParticleManager::Spawn(int index, TPoint2 point) {
    if (SystemCount() >= MaxSystems || index < 0 || index >= TemplateCount()) return {};
    auto system = std::make_shared<TXParticleSystem>(random_);
    // The system has its own copy of the template, so changing its Params leaves later spawns
    // alone. Params, image and place are set before Start.
    system->Params = templates_[static_cast<size_t>(index)];
    system->Image = ParticleImage;
    system->MoveTo(point, false);
    system->Start();
    systems_.push_back(system);
    return TXParticleHandle(system);
}

TXParticleHandle TXParticleManager::SpawnByName(const std::string& name, TPoint2 point) {
    // An unknown name gives -1, which Spawn answers with an empty handle.
    return Spawn(IndexOfTemplate(name), point);
}

void TXParticleManager::Update(float delta) {
    size_t i = 0;
    while (i < systems_.size()) {
        systems_[i]->Update(delta);
        // Removal does not keep the order: when A of A, B, C finishes, C moves to index 0 and is
        // updated before B. Draw order and the indices for GetSystem change with it; handles do
        // not.
        if (systems_[i]->Finished()) {
            // The last system takes the place and is updated at this index next.
            if (i + 1 < systems_.size()) systems_[i] = std::move(systems_.back());
            systems_.pop_back();
        } else {
            ++i;
        }
    }
}

void TXParticleManager::Draw() {
    if (Canvas == nullptr) return;
    for (const auto& system : systems_)
        if (system->Name != DontPaintName) system->Draw(*Canvas, 0, 0);
}

TXParticleSystem* TXParticleManager::GetSystem(int index) const {
    if (index < 0 || index >= SystemCount()) return nullptr;
    return systems_[static_cast<size_t>(index)].get();
}

TXParticleHandle TXParticleManager::Handle(int index) const {
    if (index < 0 || index >= SystemCount()) return {};
    return TXParticleHandle(systems_[static_cast<size_t>(index)]);
}

int TXParticleManager::LiveParticles() const {
    int live = 0;
    for (const auto& system : systems_) live += system->ParticleCount();
    return live;
}

void TXParticleManager::Clear() {
    systems_.clear();
    templates_.clear();
    templateNames_.clear();
}

}  // namespace tortivane
