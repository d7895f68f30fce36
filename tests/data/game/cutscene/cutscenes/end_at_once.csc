<cutscene>
  <actions>
    <end/>
    <timer ms="100000"/>
  </actions>
</cutscene>
