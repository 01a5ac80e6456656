#pragma once
// A growable list of records mirrored onto the raw list of records it was
// made from. Model-side changes are copied to the raw side when there is a
// model-to-record function; a record inserted on the raw side is a copy of
// the model's object (one JSON value cannot sit in two lists), removal finds
// the model's own object by identity. Main thread; no lock.

#include "framework/core/BaseModel.h"
#include "framework/util/Checked.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Orvel::Core {

template <class TModel>
class IBaseList {
public:
    using ModelPtr = std::shared_ptr<TModel>;
    using RecordToModel = std::function<ModelPtr(DocRef)>;
    using ModelToRecord = std::function<DocRef(const TModel&)>;

    IBaseList(ArrayRef rawRecords, RecordToModel recordToModel, ModelToRecord modelToRecord)
        : rawRecords_(std::move(rawRecords)), recordToModel_(std::move(recordToModel)),
          modelToRecord_(std::move(modelToRecord))
    {
        ReLoadModels();
    }
    IBaseList(ArrayRef rawRecords, RecordToModel recordToModel)
        : IBaseList(std::move(rawRecords), std::move(recordToModel),
                    [](const TModel& model) { return model.GetRaw(); })
    {
    }
    virtual ~IBaseList() = default;

    void ReLoadModels()
    {
        auto list = GetModelListFromArray(rawRecords_, recordToModel_);
        records_ = list ? std::move(*list) : std::vector<ModelPtr>();
    }

    int IndexOf(const ModelPtr& model) const
    {
        const auto it = std::find(records_.begin(), records_.end(), model);
        return it == records_.end() ? -1 : static_cast<int>(it - records_.begin());
    }
    bool Contains(const ModelPtr& model) const { return IndexOf(model) >= 0; }
    int Count() const { return static_cast<int>(records_.size()); }
    bool IsReadOnly() const { return false; }

    ModelPtr operator[](std::size_t index) const { return index < records_.size() ? records_[index] : nullptr; }
    // Replaces the model in the model list only.
    void SetAt(std::size_t index, ModelPtr model)
    {
        if (index < records_.size()) {
            records_[index] = std::move(model);
        }
    }

    void Insert(std::size_t index, ModelPtr model)
    {
        index = std::min(index, records_.size());
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), model);
        if (modelToRecord_ && model) {
            Adopt(*model, _Insert(index, modelToRecord_(*model)));
        }
    }

    void Add(ModelPtr model)
    {
        records_.push_back(model);
        if (modelToRecord_ && model) {
            Adopt(*model, _Add(modelToRecord_(*model)));
        }
    }

    void RemoveAt(std::size_t index)
    {
        if (index >= records_.size()) {
            return;
        }
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
        if (modelToRecord_) {
            _RemoveAt(index);
        }
    }

    bool Remove(const ModelPtr& model)
    {
        if (modelToRecord_ && model) {
            _Remove(modelToRecord_(*model));
        }
        const int index = IndexOf(model);
        if (index < 0) {
            return false;
        }
        records_.erase(records_.begin() + index);
        return true;
    }

    void Clear()
    {
        records_.clear();
        _Clear();
    }

    // Copies the models into `array` from `arrayIndex` on. A negative index
    // or too little room is an argument error and copies nothing.
    ValueError CopyTo(std::span<ModelPtr> array, long arrayIndex) const
    {
        if (array.data() == nullptr && !records_.empty()) {
            return ValueError::Argument;
        }
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + records_.size() > array.size()) {
            return ValueError::Argument;
        }
        std::copy(records_.begin(), records_.end(), array.begin() + arrayIndex);
        return ValueError::None;
    }

    typename std::vector<ModelPtr>::const_iterator begin() const { return records_.begin(); }
    typename std::vector<ModelPtr>::const_iterator end() const { return records_.end(); }

    // The raw elements that are objects, in order.
    std::vector<DocRef> GetRawEnumerator() const
    {
        std::vector<DocRef> out;
        for (std::size_t i = 0; i < rawRecords_.Size(); ++i) {
            if (DocRef d = rawRecords_.ObjectAt(i)) {
                out.push_back(std::move(d));
            }
        }
        return out;
    }

    ArrayRef GetRaw() const { return rawRecords_; }

    template <class F>
    auto ConvertAll(F&& converter) const
    {
        using R = std::remove_cvref_t<std::invoke_result_t<F&, const ModelPtr&>>;
        std::vector<R> out;
        out.reserve(records_.size());
        for (const auto& m : records_) {
            out.push_back(converter(m));
        }
        return out;
    }

    template <class F>
    static auto GetModelListFromArray(const ArrayRef& array, F&& converter)
    {
        return Core::GetModelListFromArray(array, std::forward<F>(converter));
    }

protected:
    // Both give the record as it now sits in the raw list.
    virtual DocRef _Insert(std::size_t index, const DocRef& record) = 0;
    virtual void _RemoveAt(std::size_t index) = 0;
    virtual DocRef _Add(const DocRef& record) = 0;
    virtual void _Remove(const DocRef& record) = 0;
    virtual void _Clear() = 0;

    ArrayRef rawRecords_;
    std::vector<ModelPtr> records_;

private:
    // The model reads the raw list's copy from now on, so the two sides stay
    // one object as far as later removals can tell.
    static void Adopt(TModel& model, DocRef stored)
    {
        if constexpr (std::is_base_of_v<BaseModel, TModel>) {
            if (stored && !stored.SameAs(model.GetRaw())) {
                model.UpdateDoc(std::move(stored));
            }
        }
    }

protected:
    RecordToModel recordToModel_;
    ModelToRecord modelToRecord_;
};

template <class T>
class BaseList : public IBaseList<T> {
public:
    using typename IBaseList<T>::ModelPtr;
    using typename IBaseList<T>::RecordToModel;

    BaseList(ArrayRef rawList, RecordToModel constructor) : IBaseList<T>(std::move(rawList), std::move(constructor)) {}

    static std::optional<std::vector<ModelPtr>> GetListFromArray(const ArrayRef& array, const RecordToModel& constructor)
    {
        return Core::GetModelListFromArray(array, constructor);
    }

protected:
    DocRef _Insert(std::size_t index, const DocRef& record) override
    {
        if (!record) {
            return {};
        }
        index = std::min(index, this->rawRecords_.Size());
        this->rawRecords_.Insert(index, record.ToJson());
        return this->rawRecords_.ObjectAt(index);
    }
    void _RemoveAt(std::size_t index) override { this->rawRecords_.EraseAt(index); }
    DocRef _Add(const DocRef& record) override
    {
        return record ? this->rawRecords_.Append(record.ToJson()) : DocRef();
    }
    void _Remove(const DocRef& record) override
    {
        const long index = this->rawRecords_.IndexOf(record);
        if (index >= 0) {
            this->rawRecords_.EraseAt(static_cast<std::size_t>(index));
        }
    }
    void _Clear() override { this->rawRecords_.Clear(); }
};

}  // namespace Orvel::Core
