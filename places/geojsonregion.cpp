#include "geojsonregion.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orbanex {

namespace {

// As much of a JSON value as a region needs. The text is lexed by nlohmann's parser; only the
// members a region is drawn with are kept, and an array of two or more numbers is kept as the
// position it is, so that a region of millions of points takes little more than its points.
struct Value {
    enum class Kind { Other, String, Number, Array, Object } kind = Kind::Other;
    double number = 0;
    std::string text;
    // An array's items, or an object's members' values under their names.
    std::vector<Value> items;
    std::vector<std::string> names;
    // An array's items that are positions, [longitude, latitude, ...], each as a point. An array
    // holds either positions or items.
    std::vector<GroundPoint> positions;
    // An array of numbers alone, such as a position, holds them here, the first two of them.
    int numbers = 0;
    double firstNumbers[2] = {0, 0};

    Value* Member(std::string_view name)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return &items[i];
        return nullptr;
    }
};

// The members of an object a region is drawn with; any other (a Feature's properties) is read
// past, unkept.
bool Kept(const std::string& name)
{
    return name == "type" || name == "coordinates" || name == "features" || name == "geometry";
}

class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // The document's value, once the text is read whole.
    Value& Document() { return document_; }
    // Why the text was refused, once sax_parse has returned false.
    const std::string& Refusal() const { return refusal_; }

    bool null() override { return Put(Value{}); }
    bool boolean(bool) override { return Put(Value{}); }
    bool number_integer(number_integer_t value) override
    {
        return PutNumber(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        return PutNumber(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return PutNumber(value); }
    bool string(string_t& text) override
    {
        Value value;
        value.kind = Value::Kind::String;
        value.text = std::move(text);
        return Put(std::move(value));
    }
    bool binary(binary_t&) override { return Put(Value{}); }

    bool start_object(std::size_t) override { return Open(Value::Kind::Object); }
    bool key(string_t& name) override
    {
        if (skipping_ == 0) {
            open_.back().names.push_back(name);
            keep_ = Kept(name);
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::Kind::Array); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override
    {
        refusal_ = "is not GeoJSON: no JSON value at byte " + std::to_string(position);
        return false;
    }

private:
    // Deeper than any GeoJSON nests; deeper values are refused before they are built.
    static constexpr std::size_t kDeepest = 64;

    static Value Number(double number)
    {
        Value value;
        value.kind = Value::Kind::Number;
        value.number = number;
        return value;
    }

    bool PutNumber(double number)
    {
        if (skipping_ > 0 || open_.empty() || open_.back().kind != Value::Kind::Array)
            return Put(Number(number));
        Value& into = open_.back();
        if (!into.items.empty() || !into.positions.empty()) {
            AddItem(into, Number(number));
        } else {
            if (into.numbers < 2)
                into.firstNumbers[into.numbers] = number;
            ++into.numbers;
        }
        return true;
    }

    bool Open(Value::Kind kind)
    {
        if (skipping_ > 0 || !keep_) {
            ++skipping_;
            return true;
        }
        if (open_.size() >= kDeepest) {
            refusal_ = "is not GeoJSON: nested deeper than " + std::to_string(kDeepest) + " levels";
            return false;
        }
        Value value;
        value.kind = kind;
        open_.push_back(std::move(value));
        return true;
    }

    bool Close()
    {
        if (skipping_ > 0) {
            if (--skipping_ == 0)
                Unkept();
            return true;
        }
        Value value = std::move(open_.back());
        open_.pop_back();
        return Put(std::move(value));
    }

    // A member read past leaves its name without a value: the name goes too.
    void Unkept()
    {
        open_.back().names.pop_back();
        keep_ = true;
    }

    bool Put(Value value)
    {
        if (skipping_ > 0)
            return true;
        if (open_.empty()) {
            document_ = std::move(value);
            return true;
        }
        Value& into = open_.back();
        if (into.kind == Value::Kind::Object) {
            if (keep_)
                into.items.push_back(std::move(value));
            else
                Unkept();
            return true;
        }
        if (IsPosition(value) && into.items.empty() && into.numbers == 0)
            into.positions.push_back({value.firstNumbers[1], value.firstNumbers[0]});
        else
            AddItem(into, std::move(value));
        return true;
    }

    static bool IsPosition(const Value& value)
    {
        return value.kind == Value::Kind::Array && value.numbers >= 2 && value.items.empty() &&
               value.positions.empty();
    }

    // An array that holds anything else besides its positions or numbers is no ring nor
    // position: they become items again, for the reader to refuse (numbers past the first two as
    // 0, as no reading of the array would take them).
    static void AddItem(Value& array, Value value)
    {
        for (const GroundPoint& point : array.positions) {
            Value position;
            position.kind = Value::Kind::Array;
            position.numbers = 2;
            position.firstNumbers[0] = point.longitude;
            position.firstNumbers[1] = point.latitude;
            array.items.push_back(std::move(position));
        }
        array.positions.clear();
        for (int i = 0; i < array.numbers; ++i)
            array.items.push_back(Number(i < 2 ? array.firstNumbers[i] : 0));
        array.numbers = 0;
        array.items.push_back(std::move(value));
    }

    Value document_;
    std::vector<Value> open_;
    // Inside a member read past, how deep.
    std::size_t skipping_ = 0;
    // Whether the value that comes next is kept: false after an object's name that is not kept.
    bool keep_ = true;
    std::string refusal_;
};

Value Parse(std::string_view text)
{
    ValueBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) {
        if (builder.Refusal().empty())
            throw RegionRefused("is not GeoJSON: no JSON value");
        throw RegionRefused(builder.Refusal());
    }
    return std::move(builder.Document());
}

// The polygon's rings, its positions moved out of the document.
std::vector<Region::Ring> RingsOf(Value& polygon)
{
    if (polygon.kind != Value::Kind::Array || polygon.items.empty())
        throw RegionRefused("has a polygon without rings");
    std::vector<Region::Ring> rings;
    for (Value& ring : polygon.items) {
        if (ring.kind != Value::Kind::Array)
            throw RegionRefused("has a ring that is not a list of positions");
        if (!ring.items.empty() || ring.numbers > 0)
            throw RegionRefused("has a position that is not [longitude, latitude]");
        const std::vector<GroundPoint>& corners = ring.positions;
        // RFC 7946 closes every ring by repeating its first position at its end; a ring that
        // does not may have lost its end, and what it would enclose is anyone's guess.
        if (corners.size() >= 2 && (corners.front().latitude != corners.back().latitude ||
                                    corners.front().longitude != corners.back().longitude))
            throw RegionRefused("has a ring whose last position is not its first: GeoJSON "
                                "closes each ring so");
        rings.push_back(std::move(ring.positions));
    }
    return rings;
}

void AddGeometry(Value& geometry, Region& region)
{
    const Value* type = geometry.Member("type");
    Value* coordinates = geometry.Member("coordinates");
    const std::string name = type && type->kind == Value::Kind::String ? type->text : "";
    if (name == "Polygon" && coordinates) {
        region.AddPolygon(RingsOf(*coordinates));
    } else if (name == "MultiPolygon" && coordinates && coordinates->kind == Value::Kind::Array) {
        for (Value& polygon : coordinates->items)
            region.AddPolygon(RingsOf(polygon));
    } else {
        throw RegionRefused("has a geometry other than a Polygon or MultiPolygon" +
                            (name.empty() ? std::string() : ": " + name));
    }
}

void AddFeature(Value& feature, Region& region)
{
    Value* geometry = feature.Member("geometry");
    if (!geometry || geometry->kind != Value::Kind::Object)
        throw RegionRefused("has a Feature without a geometry");
    AddGeometry(*geometry, region);
}

} // namespace

Region RegionFromGeoJson(std::string text)
{
    Value document = Parse(text);
    // The text is let go before the region is built from what was kept of it.
    std::string().swap(text);
    if (document.kind != Value::Kind::Object)
        throw RegionRefused("is not GeoJSON: not a JSON object");
    const Value* type = document.Member("type");
    const std::string name = type && type->kind == Value::Kind::String ? type->text : "";
    Region region;
    if (name == "FeatureCollection") {
        Value* features = document.Member("features");
        if (!features || features->kind != Value::Kind::Array || features->items.empty())
            throw RegionRefused("has no Features");
        for (Value& feature : features->items)
            AddFeature(feature, region);
    } else if (name == "Feature") {
        AddFeature(document, region);
    } else {
        AddGeometry(document, region);
    }
    return region;
}

} // namespace orbanex
