<cutscene>
  <actions>
    <timer ms="100000"/>
    <dance/>
  </actions>
</cutscene>
