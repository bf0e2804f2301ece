// Hash map from KEY (passed as ARG_KEY) to VALUE (passed as ARG_VALUE), chained buckets.
// InitHashTable sets the bucket count (best a prime near the expected size) before the first
// insertion. A POSITION from GetStartPosition walks every entry once, bucket by bucket; it stays
// valid while no entry is added or removed. Not thread-safe.
#pragma once

#include "CObject.h"
#include "CException.h"
#include "CollectionHelpers.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    // The part of an entry that callers see through PLookup and the pair walk. The key is const
    // because changing it would leave the entry in a bucket that no longer matches its hash.
    class CPair
    {
    public:
        const KEY key;
        VALUE value;

    protected:
        // Only CAssoc builds pairs. The value is value-initialised, so an entry created by
        // operator[] starts at zero for numbers and pointers.
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
        friend class CMap;
        // The next entry in the same bucket's chain. New entries are pushed at the head.
        CAssoc* pNext = nullptr;
        // The bucket index (the hash already reduced modulo the table size). The walk uses it to
        // resume at the following bucket once this chain ends.
        UINT nHashValue = 0;

    public:
        explicit CAssoc(ARG_KEY keyval) : CPair(keyval) {}
    };

public:
    // The block size is ignored; each entry is a separate heap allocation.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nHash;
        return GetAssocAt(key, nHash);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nHash;
        return GetAssocAt(key, nHash);
    }

    // Returns the existing value, or inserts a value-initialised entry at the head of its bucket
    // and returns a reference to that entry for the caller to assign.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nHashBucket;
        CAssoc* pAssoc = GetAssocAt(key, nHashBucket);
        if (pAssoc != nullptr)
            return pAssoc->value;
        if (m_pHashTable == nullptr)
        {
            // The table is allocated on first insertion at the current bucket count: 17 by
            // default, or the size given to InitHashTable with bAllocNow FALSE.
            InitHashTable(m_nHashTableSize);
            nHashBucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        }
        pAssoc = new CAssoc(key);
        pAssoc->nHashValue = nHashBucket;
        pAssoc->pNext = m_pHashTable[nHashBucket];
        m_pHashTable[nHashBucket] = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }
    // An existing key has its value overwritten, so a duplicate key never creates a second entry.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return FALSE;
        UINT nBucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        // ppAssocPrev holds the link that points at the current entry (the bucket head or the
        // previous pNext), so unlinking is one store with no special case for the head.
        CAssoc** ppAssocPrev = &m_pHashTable[nBucket];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        {
            if (CompareElements(&pAssoc->key, &key))
            {
                *ppAssocPrev = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return FALSE;
    }
    // Frees every entry and the table. The bucket count is kept, so the next insertion allocates a
    // table of the same size.
    void RemoveAll()
    {
        if (m_pHashTable != nullptr)
        {
            for (UINT n = 0; n < m_nHashTableSize; ++n)
            {
                CAssoc* pAssoc = m_pHashTable[n];
                while (pAssoc != nullptr)
                {
                    CAssoc* pNext = pAssoc->pNext;
                    delete pAssoc;
                    pAssoc = pNext;
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
    }

    // BEFORE_START_POSITION is a marker, not an entry; NextAssoc replaces it with the head of the
    // first non-empty bucket.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // Copies out the entry at rNextPosition and advances the position. After the last entry the
    // position becomes null, which ends the caller's loop.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssoc = NextAssoc(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }
    const CPair* PGetFirstAssoc() const
    {
        POSITION pos = GetStartPosition();
        return pos == nullptr ? nullptr : NextAssoc(pos);
    }
    // Follows the chain first, then scans the buckets after the entry's own. Example: with 17
    // buckets, the last entry of bucket 3 leads to the head of the first non-empty bucket from 4
    // to 16, or to null.
    const CPair* PGetNextAssoc(const CPair* pAssocRet) const
    {
        const CAssoc* pAssoc = static_cast<const CAssoc*>(pAssocRet);
        if (pAssoc == nullptr)
            return nullptr;
        if (pAssoc->pNext != nullptr)
            return pAssoc->pNext;
        for (UINT n = pAssoc->nHashValue + 1; n < m_nHashTableSize; ++n)
        {
            if (m_pHashTable[n] != nullptr)
                return m_pHashTable[n];
        }
        return nullptr;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count; existing entries are dropped (call it while the map is empty).
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        if (hashSize == 0)
            AfxThrowInvalidArgException();
        RemoveAll();
        m_nHashTableSize = hashSize;
        // With bAllocNow FALSE, the first operator[] call allocates the table at this size.
        if (bAllocNow)
            m_pHashTable = new CAssoc*[hashSize]();
    }

    // Storing writes the count, then each key and value in walk order. Loading empties the map and
    // reinserts through SetAt, so the bucket count stays as it was before the load.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (const CPair* p = PGetFirstAssoc(); p != nullptr; p = PGetNextAssoc(p))
            {
                // The walk yields const pairs, so the key and value are copied into locals before
                // SerializeElements receives pointers to them.
                KEY key(p->key);
                VALUE value(p->value);
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
            }
            return;
        }
        RemoveAll();
        for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
        {
            KEY newKey{};
            VALUE newValue{};
            SerializeElements<KEY>(ar, &newKey, 1);
            SerializeElements<VALUE>(ar, &newValue, 1);
            SetAt(newKey, newValue);
        }
    }

protected:
    // Always sets nHashBucket, even when no table is allocated yet, so operator[] can insert into
    // the right bucket. Keys match through CompareElements, not by hash alone.
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket) const
    {
        nHashBucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        {
            if (CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return nullptr;
    }
    // Decodes a POSITION: the start marker means the head of the first non-empty bucket, and any
    // other value is an entry pointer. Returns that entry and stores its successor (in the chain,
    // then in later buckets) or null.
    CAssoc* NextAssoc(POSITION& rNextPosition) const
    {
        // Stepping past the end, or walking a map whose table was never allocated, raises the
        // invalid-argument exception.
        if (rNextPosition == nullptr || m_pHashTable == nullptr)
            AfxThrowInvalidArgException();
        CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION)
        {
            pAssoc = nullptr;
            for (UINT n = 0; n < m_nHashTableSize && pAssoc == nullptr; ++n)
                pAssoc = m_pHashTable[n];
            if (pAssoc == nullptr)
                AfxThrowInvalidArgException();
        }
        CAssoc* pNext = pAssoc->pNext;
        for (UINT n = pAssoc->nHashValue + 1; pNext == nullptr && n < m_nHashTableSize; ++n)
            pNext = m_pHashTable[n];
        rNextPosition = reinterpret_cast<POSITION>(pNext);
        return pAssoc;
    }

    // An array of m_nHashTableSize bucket heads. It is null until the first insertion or until
    // InitHashTable runs with bAllocNow.
    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
