// The HDF5 form of Fluent cases and meshes. Only the zone tables under
// /meshes/1/{cells,faces}/zoneTopology and the zone words in
// /settings/Thread Variables are read, never the mesh data, so listing takes
// the same time whatever the size of the mesh.
#include <hdf5.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <type_traits>
#include <cstring>
#include <vector>

#include "Detail.h"

namespace hw {
namespace {

constexpr size_t kMaxZones = 100000;
// Far above any real file's names or settings; bounds what a damaged header can ask for.
constexpr size_t kMaxText = size_t{256} << 20;
constexpr const char* kMesh = "/meshes/1";
constexpr const char* kThreadVariables = "/settings/Thread Variables";

// Closes an HDF5 identifier of any kind when it goes out of scope.
class Handle {
public:
    explicit Handle(hid_t id = H5I_INVALID_HID) : id_(id) {}
    Handle(Handle&& other) noexcept : id_(other.id_) { other.id_ = H5I_INVALID_HID; }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (id_ >= 0) H5Idec_ref(id_);
    }
    hid_t get() const { return id_; }
    bool ok() const { return id_ >= 0; }

private:
    hid_t id_;
};

// The innermost description on libhdf5's error stack, which says what is wrong
// with the file (for example "truncated file: eof = ...").
std::string Hdf5Reason() {
    std::string reason;
    H5Ewalk2(
        H5E_DEFAULT, H5E_WALK_UPWARD,
        [](unsigned n, const H5E_error2_t* e, void* out) -> herr_t {
            if (n == 0 && e->desc) *static_cast<std::string*>(out) = e->desc;
            return 0;
        },
        &reason);
    return reason.empty() ? "" : " (" + reason + ")";
}

class Reader {
public:
    Reader(hid_t file, const std::string& name) : file_(file), name_(name) {}

    CaseZones Run() {
        if (!Exists("/meshes")) {
            if (Exists("/results"))
                throw ZoneError(name_ + ": this is a Fluent data file (.dat.h5, solution data), not a mesh or case file");
            throw ZoneError(name_ + ": an HDF5 file, but not a Fluent mesh or case file (no /meshes)");
        }
        CaseZones out;
        out.dimension = Dimension();
        ZoneNames words;
        if (Exists(kThreadVariables)) words = ParseZoneNames(ReadText(kThreadVariables), name_ + ": " + kThreadVariables);
        const std::string cells = std::string(kMesh) + "/cells/zoneTopology";
        const std::string faces = std::string(kMesh) + "/faces/zoneTopology";
        // A surface mesh has faces only.
        if (Exists(cells)) ReadTopology(cells, true, words, out.zones);
        if (!Exists(faces)) Missing(faces);
        ReadTopology(faces, false, words, out.zones);
        if (out.zones.empty()) throw ZoneError(name_ + ": no cell or face zones found in " + faces);
        std::stable_sort(out.zones.begin(), out.zones.end(),
                         [](const Zone& a, const Zone& b) { return a.cell != b.cell ? a.cell : a.id < b.id; });
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& object, const std::string& what) const {
        throw ZoneError(name_ + ": " + object + ": " + what);
    }
    [[noreturn]] void Missing(const std::string& object) const {
        throw ZoneError(name_ + ": " + object + " is missing (not a complete Fluent mesh or case file)");
    }

    // True when every group on the way and the object itself exist.
    bool Exists(const std::string& path) const {
        size_t at = 1;
        while (at <= path.size()) {
            const size_t slash = path.find('/', at);
            const std::string part = path.substr(0, slash);
            if (H5Lexists(file_, part.c_str(), H5P_DEFAULT) <= 0) return false;
            if (slash == std::string::npos) break;
            at = slash + 1;
        }
        return true;
    }

    int Dimension() const {
        if (H5Aexists_by_name(file_, kMesh, "dimension", H5P_DEFAULT) <= 0) return 0;
        const Handle a(H5Aopen_by_name(file_, kMesh, "dimension", H5P_DEFAULT, H5P_DEFAULT));
        const Handle space(a.ok() ? H5Aget_space(a.get()) : H5I_INVALID_HID);
        const Handle type(a.ok() ? H5Aget_type(a.get()) : H5I_INVALID_HID);
        if (!space.ok() || !type.ok() || H5Tget_class(type.get()) != H5T_INTEGER ||
            H5Sget_simple_extent_npoints(space.get()) != 1)
            return 0;
        long long d = 0;
        if (H5Aread(a.get(), H5T_NATIVE_LLONG, &d) < 0) return 0;
        return d == 2 || d == 3 ? static_cast<int>(d) : 0;
    }

    Handle OpenDataset(const std::string& path) const {
        if (!Exists(path)) Missing(path);
        Handle d(H5Dopen2(file_, path.c_str(), H5P_DEFAULT));
        if (!d.ok()) Fail(path, "cannot be read as a dataset" + Hdf5Reason());
        return d;
    }

    // A one-dimensional dataset of integers, converted to 64 bits.
    template <typename T>
    std::vector<T> ReadIntegers(const std::string& path, size_t expected) const {
        const Handle d = OpenDataset(path);
        const Handle type(H5Dget_type(d.get()));
        const Handle space(H5Dget_space(d.get()));
        if (!type.ok() || !space.ok()) Fail(path, "cannot be read" + Hdf5Reason());
        if (H5Tget_class(type.get()) != H5T_INTEGER) Fail(path, "holds no integers (wrong type)");
        const hssize_t n = H5Sget_simple_extent_npoints(space.get());
        if (n < 0 || H5Sget_simple_extent_ndims(space.get()) > 1) Fail(path, "is not a list of numbers");
        if (expected != SIZE_MAX && static_cast<size_t>(n) != expected)
            Fail(path, "holds " + std::to_string(n) + " value(s) for " + std::to_string(expected) + " zone(s)");
        if (static_cast<size_t>(n) > kMaxZones) Fail(path, "more than " + std::to_string(kMaxZones) + " zones");
        std::vector<T> values(static_cast<size_t>(n));
        const hid_t mem = std::is_signed_v<T> ? H5T_NATIVE_LLONG : H5T_NATIVE_ULLONG;
        if (n > 0 && H5Dread(d.get(), mem, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) < 0)
            Fail(path, "cannot be read (damaged data)" + Hdf5Reason());
        return values;
    }

    // A string dataset: fixed-length strings are read one byte longer into a
    // zeroed buffer, as Fluent Meshing writes them without a terminating NUL.
    std::vector<std::string> ReadStrings(const std::string& path) const {
        const Handle d = OpenDataset(path);
        const Handle type(H5Dget_type(d.get()));
        const Handle space(H5Dget_space(d.get()));
        if (!type.ok() || !space.ok()) Fail(path, "cannot be read" + Hdf5Reason());
        if (H5Tget_class(type.get()) != H5T_STRING) Fail(path, "holds no text (wrong type)");
        const hssize_t n = H5Sget_simple_extent_npoints(space.get());
        if (n < 0 || static_cast<size_t>(n) > kMaxZones) Fail(path, "is not a list of text");
        std::vector<std::string> out;
        if (n == 0) return out;
        if (H5Tis_variable_str(type.get()) > 0) {
            const Handle mem(H5Tcopy(H5T_C_S1));
            if (!mem.ok() || H5Tset_size(mem.get(), H5T_VARIABLE) < 0) Fail(path, "cannot be read" + Hdf5Reason());
            std::vector<char*> texts(static_cast<size_t>(n), nullptr);
            if (H5Dread(d.get(), mem.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, texts.data()) < 0)
                Fail(path, "cannot be read (damaged data)" + Hdf5Reason());
            size_t total = 0;
            for (char* t : texts) {
                const size_t len = t ? std::strlen(t) : 0;
                total += len;
                if (total <= kMaxText) out.emplace_back(t ? t : "", len);
            }
            H5Dvlen_reclaim(mem.get(), space.get(), H5P_DEFAULT, texts.data());
            if (total > kMaxText) Fail(path, "text longer than " + std::to_string(kMaxText >> 20) + " MiB");
            return out;
        }
        const size_t size = H5Tget_size(type.get());
        if (size == 0 || size > kMaxText / static_cast<size_t>(n))
            Fail(path, "text longer than " + std::to_string(kMaxText >> 20) + " MiB");
        // Read in the file's own string type: no conversion that could cut the last byte.
        std::vector<char> buf(size * static_cast<size_t>(n) + 1, '\0');
        if (H5Dread(d.get(), type.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, buf.data()) < 0)
            Fail(path, "cannot be read (damaged data)" + Hdf5Reason());
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            const char* p = buf.data() + i * size;
            out.emplace_back(p, strnlen(p, size));
        }
        return out;
    }

    std::string ReadText(const std::string& path) const {
        std::string text;
        for (const std::string& part : ReadStrings(path)) text += part;
        return text;
    }

    // The names of n zones: one text with ';' between them, or one text per zone.
    std::vector<std::string> ReadNames(const std::string& path, size_t n) const {
        std::vector<std::string> texts = ReadStrings(path);
        if (texts.size() == 1) {
            std::vector<std::string> names;
            const std::string& all = texts[0];
            for (size_t at = 0; at <= all.size();) {
                const size_t semi = std::min(all.find(';', at), all.size());
                names.push_back(all.substr(at, semi - at));
                at = semi + 1;
            }
            if (names.size() == n + 1 && names.back().empty()) names.pop_back();
            texts = std::move(names);
        }
        if (n == 0 && texts.size() == 1 && texts[0].empty()) texts.clear();
        if (texts.size() != n)
            Fail(path, "holds " + std::to_string(texts.size()) + " name(s) for " + std::to_string(n) + " zone(s)");
        return texts;
    }

    void ReadTopology(const std::string& group, bool cell, const ZoneNames& words, std::vector<Zone>& zones) const {
        const std::vector<long long> ids = ReadIntegers<long long>(group + "/id", SIZE_MAX);
        const size_t n = ids.size();
        const std::vector<unsigned long long> first = ReadIntegers<unsigned long long>(group + "/minId", n);
        const std::vector<unsigned long long> last = ReadIntegers<unsigned long long>(group + "/maxId", n);
        const std::vector<std::string> names = ReadNames(group + "/name", n);
        // Face zones carry their kind as a code; cell zones' zoneType is not fluid or solid.
        std::vector<long long> codes;
        if (!cell && Exists(group + "/zoneType")) codes = ReadIntegers<long long>(group + "/zoneType", n);
        for (size_t i = 0; i < n; ++i) {
            if (ids[i] <= 0 || ids[i] > INT_MAX)
                Fail(group + "/id", "zone id " + std::to_string(ids[i]) + " is out of range");
            if (last[i] < first[i]) {
                if (last[i] + 1 == first[i]) continue;  // an empty zone: nothing to pick
                Fail(group + "/maxId", "zone " + std::to_string(ids[i]) + " ends (" + std::to_string(last[i]) +
                                           ") before it starts (" + std::to_string(first[i]) + ")");
            }
            if (zones.size() >= 2 * kMaxZones) Fail(group, "too many zones");
            Zone z;
            z.id = static_cast<int>(ids[i]);
            z.cell = cell;
            z.count = last[i] - first[i] + 1;
            z.name = names[i];
            if (!cell && i < codes.size() && codes[i] > 0) z.type = FaceTypeName(static_cast<uint64_t>(codes[i]));
            if (const auto it = words.find(z.id); it != words.end()) {
                if (z.name.empty()) z.name = it->second.first;
                z.type = it->second.second;
            }
            zones.push_back(std::move(z));
        }
    }

    hid_t file_;
    const std::string& name_;
};

// libhdf5 prints its error stack to standard error unless told not to; the
// reasons go into the messages instead.
void QuietLibrary() { H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr); }

CaseZones ReadOpened(hid_t file, const std::string& name) {
    const Handle f(file);
    if (!f.ok()) throw ZoneError(name + ": cannot be opened as an HDF5 file (damaged or truncated)" + Hdf5Reason());
    return Reader(f.get(), name).Run();
}

}  // namespace

CaseZones ReadHdf5Zones(const std::string& path) {
    QuietLibrary();
    return ReadOpened(H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT), path);
}

CaseZones ParseHdf5Zones(const uint8_t* data, size_t size, const std::string& name) {
    QuietLibrary();
    const Handle fapl(H5Pcreate(H5P_FILE_ACCESS));
    // The bytes as a file in memory: the core driver without a file behind it.
    if (!fapl.ok() || H5Pset_fapl_core(fapl.get(), 1 << 16, false) < 0 ||
        H5Pset_file_image(fapl.get(), const_cast<uint8_t*>(data), size) < 0)
        throw ZoneError(name + ": cannot hand the bytes to libhdf5" + Hdf5Reason());
    // The core driver refuses a name that is an existing file, and takes two
    // open images of one name for one file: a name of its own each time.
    static std::atomic<unsigned> serial{0};
    const std::string image = "\x01hookwright memory image " + std::to_string(++serial);
    return ReadOpened(H5Fopen(image.c_str(), H5F_ACC_RDONLY, fapl.get()), name);
}

std::string Hdf5Version() {
    unsigned major = 0, minor = 0, release = 0;
    if (H5get_libversion(&major, &minor, &release) < 0) return {};
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release);
}

}  // namespace hw
