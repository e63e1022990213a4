-- Products.

-- The composition tree of a product: every component and component of a
-- component (vorta_ven.composicao), with the product it hangs from and its
-- depth.  Only composition rows of the given warehouse (or of none) count.
-- p_recursivo = 1 walks the whole tree; any other value gives the first
-- level only.
create function vorta_ven.pkg_produto_ppl_composicao(p_sequencial_produto numeric,
                                                     p_codigo_almoxarifado numeric,
                                                     p_recursivo numeric default 1)
returns table (sequencial_produto_principal bigint,
               sequencial_produto_pai bigint,
               sequencial_produto bigint,
               nivel integer,
               quantidade numeric,
               percentual_peso numeric)
language sql
stable
as $$
    with recursive arvore (pai, filho, nivel, quantidade, percentual_peso, caminho) as (
        select c.sequencial_produto, c.sequencial_produto_filho, 1, c.quantidade,
               c.percentual_peso, array[c.sequencial_produto, c.sequencial_produto_filho]
          from vorta_ven.composicao c
         where c.sequencial_produto = p_sequencial_produto
           and (c.codigo_almoxarifado is null or p_codigo_almoxarifado is null
                or c.codigo_almoxarifado = p_codigo_almoxarifado)
        union all
        select c.sequencial_produto, c.sequencial_produto_filho, a.nivel + 1, c.quantidade,
               c.percentual_peso, a.caminho || c.sequencial_produto_filho
          from arvore a
          join vorta_ven.composicao c on c.sequencial_produto = a.filho
         where coalesce(p_recursivo, 1) = 1
           and not c.sequencial_produto_filho = any (a.caminho)
           and (c.codigo_almoxarifado is null or p_codigo_almoxarifado is null
                or c.codigo_almoxarifado = p_codigo_almoxarifado)
    )
    select p_sequencial_produto::bigint, pai, filho, nivel, quantidade, percentual_peso
      from arvore
     order by nivel, pai, filho;
$$;
