// Doubly linked list of TYPE passed as ARG_TYPE. A POSITION is a node; it stays valid until that
// node is removed. GetHead/GetTail/RemoveHead/RemoveTail on an empty list and a null POSITION raise
// the invalid-argument exception. Not thread-safe.
#pragma once

#include "CObject.h"
#include "CException.h"
#include "CollectionHelpers.h"

// ARG_TYPE is only how elements are passed in; each node holds its own TYPE copy, so the list owns
// its data.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is accepted and ignored: each node is allocated on its own with new.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pNode = NonEmpty(m_pNodeHead);
        // Copies the value out before RemoveAt deletes the node that holds it.
        TYPE value(pNode->data);
        RemoveAt(ToPos(pNode));
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = NonEmpty(m_pNodeTail);
        TYPE value(pNode->data);
        RemoveAt(ToPos(pNode));
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertNode(nullptr, m_pNodeHead, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pNodeTail, nullptr, newElement); }
    // Walks the other list from tail to head, adding each element at the head, so the elements
    // keep their own order in front of the old head: adding {1,2} to {3} gives {1,2,3}. Adding the
    // list to itself is rejected because the walk would keep meeting the new nodes and never stop.
    void AddHead(const CList* pNewList)
    {
        if (pNewList == nullptr || pNewList == this)
            AfxThrowInvalidArgException();
        for (CNode* p = pNewList->m_pNodeTail; p != nullptr; p = p->pPrev)
            AddHead(p->data);
    }
    void AddTail(const CList* pNewList)
    {
        if (pNewList == nullptr || pNewList == this)
            AfxThrowInvalidArgException();
        for (CNode* p = pNewList->m_pNodeHead; p != nullptr; p = p->pNext)
            AddTail(p->data);
    }

    // Deletes the nodes front to back and resets both ends and the count, so the list is reusable;
    // every POSITION taken before is then invalid.
    void RemoveAll()
    {
        CNode* pNode = m_pNodeHead;
        while (pNode != nullptr)
        {
            CNode* pNext = pNode->pNext;
            delete pNode;
            pNode = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
    // Returns the element at rPosition and moves rPosition to the next node, or to null after the
    // tail, so "while (pos) x = GetNext(pos);" visits each element once.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = FromPos(rPosition);
        rPosition = ToPos(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = FromPos(rPosition);
        rPosition = ToPos(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = FromPos(rPosition);
        rPosition = ToPos(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = FromPos(rPosition);
        rPosition = ToPos(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return FromPos(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPos(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos(pos)->data = newElement; }
    // Relinks the neighbours, or moves the head or tail when the node is at an end, then deletes
    // it; only this node's POSITION becomes invalid.
    void RemoveAt(POSITION position)
    {
        CNode* pNode = FromPos(position);
        if (pNode->pPrev != nullptr)
            pNode->pPrev->pNext = pNode->pNext;
        else
            m_pNodeHead = pNode->pNext;
        if (pNode->pNext != nullptr)
            pNode->pNext->pPrev = pNode->pPrev;
        else
            m_pNodeTail = pNode->pPrev;
        delete pNode;
        --m_nCount;
    }

    // A null position puts the element first; InsertAfter with null likewise puts it last.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        CNode* pNode = FromPos(position);
        return InsertNode(pNode->pPrev, pNode, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* pNode = FromPos(position);
        return InsertNode(pNode, pNode->pNext, newElement);
    }

    // Searches forward from the node after startAfter, or from the head, and returns the first
    // match or null; passing each match back as startAfter finds the next one.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // Copied into a TYPE so the comparison gets two TYPE pointers whatever ARG_TYPE is.
        const TYPE value(searchValue);
        CNode* pNode = startAfter == nullptr ? m_pNodeHead : FromPos(startAfter)->pNext;
        for (; pNode != nullptr; pNode = pNode->pNext)
        {
            if (CompareElements<TYPE, TYPE>(&pNode->data, &value))
                return ToPos(pNode);
        }
        return nullptr;
    }
    // Walks nIndex links from the head, so the cost grows with the index; an index outside
    // 0..count-1 gives null. With 3 elements, index 2 returns the tail.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return ToPos(pNode);
    }

    // Storing writes the count and then each element head to tail; loading clears the list first
    // and appends the elements in the stored order.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CNode* p = m_pNodeHead; p != nullptr; p = p->pNext)
                SerializeElements<TYPE>(ar, &p->data, 1);
            return;
        }
        RemoveAll();
        for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
        {
            // Each element is value-initialised, filled by SerializeElements, then copied into a
            // new tail node.
            TYPE newData{};
            SerializeElements<TYPE>(ar, &newData, 1);
            AddTail(newData);
        }
    }

protected:
    static POSITION ToPos(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    // Throws for null and BEFORE_START_POSITION; any other value is taken to be a live node of
    // this list.
    static CNode* FromPos(POSITION pos)
    {
        if (pos == nullptr || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* NonEmpty(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }
    POSITION InsertNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        // The braces follow CNode's field order, next then previous; the element is
        // copy-constructed from newElement.
        CNode* pNode = new CNode{pNext, pPrev, TYPE(newElement)};
        if (pPrev != nullptr)
            pPrev->pNext = pNode;
        else
            m_pNodeHead = pNode;
        if (pNext != nullptr)
            pNext->pPrev = pNode;
        else
            m_pNodeTail = pNode;
        ++m_nCount;
        return ToPos(pNode);
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    // Kept equal to the number of nodes by InsertNode and RemoveAt.
    INT_PTR m_nCount = 0;
};
